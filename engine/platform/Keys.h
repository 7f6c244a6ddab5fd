#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/InputQueue.h"

namespace engine {

// A key press as the input queue carries it. SDL's key events and the automation driver's "key
// NAME" both become one through the functions below, so a script presses keys exactly as a
// player does. Keys the game does not read give no event.
//   KeyInput(sym, mod): an SDL keycode and modifier state (SDL_KEYDOWN's keysym)
//   KeyInputNamed("Shift+Tab"): an SDL key name ("Left", "Space", "Return", "Tab", "Escape",
//   "F11", case ignored), optionally after "Shift+", "Ctrl+" or "Alt+"; "back" is the device's
//   back key
std::optional<InputEvent> KeyInput(int sdlKeycode, unsigned sdlModifiers);
std::optional<InputEvent> KeyInputNamed(std::string_view name);

// The SDL name of a key ("Left"), or "back"; and every key's name, comma separated.
std::string_view KeyName(Key key);
std::string KeyNames();

}  // namespace engine
