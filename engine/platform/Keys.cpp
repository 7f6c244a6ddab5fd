/*
 * Turns SDL keycodes and written key names into key events, and keys back into names. The table
 * kKeys decides which keys count: KeyInput searches it by keycode, and KeyInputNamed strips the
 * modifiers, finds the keycode and goes through KeyInput too. KeyName and KeyNames read the same
 * table from key to name.
 */
#include "engine/platform/Keys.h"

#include <SDL.h>

#include <cctype>
#include <iterator>

namespace engine {

namespace {
// Several keycodes may share one key, as the main and the keypad Enter do.
struct KeyCode {
    SDL_Keycode sdl;
    Key key;
};
// The first entry of a key is its name.
constexpr KeyCode kKeys[] = {
    {SDLK_AC_BACK, Key::Back}, {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
    {SDLK_SPACE, Key::Space},  {SDLK_TAB, Key::Tab},       {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},     {SDLK_F11, Key::F11},
};

// The casts to unsigned char matter for bytes above 127, which a signed char would hand to tolower
// as negative numbers.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
}  // namespace

std::optional<InputEvent> KeyInput(int sdlKeycode, unsigned sdlModifiers) {
    for (const KeyCode& k : kKeys)
        if (k.sdl == sdlKeycode) {
            InputEvent e{InputEvent::Kind::Key, {}};
            e.key = k.key;
            // KMOD_SHIFT covers the left and the right key, so the left-hand bits that
            // KeyInputNamed sets pass this test too.
            e.shift = (sdlModifiers & KMOD_SHIFT) != 0;
            e.ctrl = (sdlModifiers & KMOD_CTRL) != 0;
            e.alt = (sdlModifiers & KMOD_ALT) != 0;
            return e;
        }
    return std::nullopt;
}

std::optional<InputEvent> KeyInputNamed(std::string_view name) {
    unsigned modifiers = 0;
    // Repeats until a pass strips nothing, so prefixes may come in any order: "Alt+Shift+Tab"
    // loses "Alt+" in the first pass and "Shift+" in the second, and the third leaves "Tab".
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, mod] : {std::pair{"Shift+", KMOD_LSHIFT}, {"Ctrl+", KMOD_LCTRL}, {"Alt+", KMOD_LALT}})
            if (StartsWithNoCase(name, prefix)) {
                modifiers |= mod;
                name.remove_prefix(std::string_view(prefix).size());
                more = true;
            }
    }
    // SDL's own name for this key is "AC Back", so the short name is handled before SDL is asked.
    if (name == "back") return KeyInput(SDLK_AC_BACK, modifiers);
    SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return KeyInput(code, modifiers);
}

std::string_view KeyName(Key key) {
    if (key == Key::Back) return "back";
    for (const KeyCode& k : kKeys)
        if (k.key == key) return SDL_GetKeyName(k.sdl);
    return {};
}

std::string KeyNames() {
    std::string names;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        // Skips a further keycode of the key just listed, so Return appears once. This needs the
        // entries of one key to stand side by side in kKeys.
        if (i > 0 && kKeys[i - 1].key == kKeys[i].key) continue;
        names.append(names.empty() ? "" : ", ").append(KeyName(kKeys[i].key));
    }
    return names;
}

}  // namespace engine
