/*
 * Runs a text script against the engine, one command to a line, to play and inspect a game without
 * a person. Run reads the lines; Execute splits each into words, looks the first up in the
 * Commands table, checks the word count and calls that entry. Commands that act as a player queue
 * input events and then run frames on the App, so the order of pushes and frames is what the game
 * experiences. pointer_ and pressed_ carry the pointer's state from one command to the next. The
 * first failing command ends the script with its code.
 */
#include "engine/driver/Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/MemoryLedger.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/StdCompat.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Keys.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Result codes that Run hands back: this one for a line that cannot be obeyed as written, the next
// for a command that was valid but failed in the doing.
constexpr int kScriptError = 2;
constexpr int kCommandFailed = 3;
// The most notches one wheel command may turn, either way.
constexpr double kMaxWheelNotches = 1000;
// Window pixels each drag step covers at most; the first step alone clears any drag threshold.
constexpr float kDragStep = 24;
constexpr int kMinDragSteps = 6;

bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be a number: "12x" stops short of the end, and "inf" or "nan" parse but
    // are not finite.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "yyyy-MM-ddTHH:mm" or "yyyy-MM-ddTHH:mm:ss", digits exactly where the pattern has letters, and a
// day that exists.
std::optional<DateTime> ParseLocalDateTime(const std::string& word) {
    const std::string pattern = "yyyy-MM-ddTHH:mm:ss";
    if (word.size() != pattern.size() && word.size() != pattern.size() - 3) return std::nullopt;
    for (std::size_t i = 0; i < word.size(); ++i) {
        bool digit = word[i] >= '0' && word[i] <= '9';
        bool wantDigit = pattern[i] != '-' && pattern[i] != 'T' && pattern[i] != ':';
        if (wantDigit ? !digit : word[i] != pattern[i]) return std::nullopt;
    }
    // Missing seconds are filled in as 00, so that one parser reads both forms.
    return DateTime::ParseIso(word.size() == pattern.size() ? word : word + ":00");
}

// Without a renderer the canvas is taken to fill a 540x960 window exactly.
Vec2 UnscaledCanvasToWindow(Vec2 canvas) {
    const Vec2 window{540, 960};
    // y is flipped: canvas y runs up from the bottom and window y down from the top, so canvas y 0
    // lands on 960 and the canvas's full height on 0.
    return {canvas.x * window.x / Rect::kCanvasSize.x, (Rect::kCanvasSize.y - canvas.y) * window.y / Rect::kCanvasSize.y};
}
}  // namespace

Driver::Driver(Engine& engine, App& app) : Driver(engine, app, Options{}) {}

Driver::Driver(Engine& engine, App& app, Options options) : engine_(engine), app_(app), options_(std::move(options)) {
    if (!options_.out) options_.out = &std::cout;
    if (!options_.err) options_.err = &std::cerr;
    // The defaults below capture the engine and not this Driver, and look the renderer up at each
    // call, so one that attaches later is used.
    Engine* e = &engine_;
    if (!options_.canvasToWindow)
        options_.canvasToWindow = [e](Vec2 canvas) {
            Renderer* r = e->FindService<Renderer>();
            return r && r->Attached() ? r->CanvasToWindow(canvas) : UnscaledCanvasToWindow(canvas);
        };
    if (!options_.screenshot)
        options_.screenshot = [e](const std::string& file) {
            Renderer* r = e->FindService<Renderer>();
            return r && r->Attached() && r->Screenshot(file);
        };
    // The canvas brings the event system that consumes the queued pointer events.
    Canvas::Of(engine_);
}

void Driver::RegisterStateProvider(const std::string& name, std::function<nlohmann::json()> provider) {
    auto& providers = Engine::Current().GetService<DriverExtensions>().providers;
    // A second provider of the same name replaces the first, as State writes each under its name
    // as a key.
    std::erase_if(providers, [&](const auto& p) { return p.name == name; });
    providers.push_back({name, std::move(provider)});
}

void Driver::RegisterPanelType(const std::string& label, std::function<bool(const Component&)> is) {
    // Order matters: State labels a component with the first type that matches, so register a
    // narrower type before a broader one.
    Engine::Current().GetService<DriverExtensions>().panelTypes.push_back({label, std::move(is)});
}

// Splits at blanks outside quotes, with # starting a comment only between words. The line tap
// "Main Menu/Play" # go gives two words, tap and Main Menu/Play, while a#b stays one word. A quote
// cannot be escaped, and an unclosed one runs to the end of the line.
std::vector<std::string> Driver::Split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Marks a word before it has any character, so that "" gives an empty word.
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before reuse.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

int Driver::Run(std::istream& script) {
    std::string line;
    // Blank and comment lines are counted too, so that messages match the script's own numbering.
    for (int number = 1; std::getline(script, line); ++number) {
        Result r = Execute(line, number);
        if (r.code != 0) {
            *options_.err << r.message << std::endl;
            return r.code;
        }
        // The game may ask to quit during a command's frames, so the engine is asked as well as
        // the result; either way the script ends with 0.
        if (r.quit || engine_.QuitRequested()) break;
    }
    return 0;
}

Driver::Result Driver::Fail(int code, const std::string& why, std::string_view line, int lineNumber) const {
    std::string where = lineNumber > 0 ? "script line " + std::to_string(lineNumber) : std::string("script");
    return {code, false, where + ": " + why + " (" + std::string(line) + ")"};
}

Object* Driver::Find(const std::string& path) const { return engine_.FindByPath(path); }

Vec2 Driver::WindowPointOf(const Object& object) const { return options_.canvasToWindow(object.rect.WorldCentre()); }

void Driver::Pointer(InputEvent::Kind kind, Vec2 windowPoint) {
    engine_.GetService<InputQueue>().Push({kind, windowPoint});
    // Remembered so that move, release, wheel and key can go on from where the pointer was left.
    pointer_ = windowPoint;
}

bool Driver::Busy() const {
    // A scene that has just opened has not started yet: its downloads begin in its first frame.
    return engine_.Queue().InFlight() > 0 || engine_.GetService<TweenRunner>().Count() > 0 || engine_.Scenes().PendingLoad().has_value() ||
           engine_.PendingStarts() > 0;
}

void Driver::Settle() {
    using WallClock = std::chrono::steady_clock;
    auto deadline = WallClock::now() + std::chrono::duration<double>(options_.settleSeconds);
    // The IO and worker threads take wall time; the virtual clock only moves once their work has
    // come back, so that a script's virtual time does not depend on the machine's speed.
    while (Busy() && !engine_.QuitRequested()) {
        double left = std::chrono::duration<double>(deadline - WallClock::now()).count();
        // One deadline covers the whole loop, so each wait gets only what is left of it. Running
        // out prints a note and returns; it does not fail the script.
        if (left <= 0 || !engine_.Queue().WaitForCompletions(left)) {
            *options_.err << "settle: still busy after " << options_.settleSeconds << " s ("
                          << engine_.Queue().InFlight() << " jobs in flight, " << engine_.GetService<TweenRunner>().Count()
                          << " tweens)" << std::endl;
            return;
        }
        app_.RunFrames(1);
    }
}

nlohmann::json Driver::State() const {
    using nlohmann::json;
    json state;
    state["scene"] = engine_.Scenes().ActiveSceneName();
    state["sceneIndex"] = engine_.Scenes().ActiveSceneIndex();
    state["frame"] = engine_.GetTime().FrameCount();
    state["time"] = engine_.GetTime().UnscaledNow();
    state["lastUrl"] = Application::LastRequestedUrl();
    // Without a window the key is left out, not set to null.
    if (const Window* window = app_.GetWindow())
        state["window"] = {{"width", window->Width()}, {"height", window->Height()}, {"fullscreen", window->Fullscreen()}};
    auto& extensions = engine_.GetService<DriverExtensions>();
    json panels = json::array();
    for (Component* c : engine_.LiveComponents()) {
        if (!c->IsActiveAndEnabled()) continue;
        for (const auto& type : extensions.panelTypes)
            if (type.is(*c)) {
                panels.push_back({{"path", c->GetObject().Path()}, {"type", type.label}});
                break;
            }
    }
    state["panels"] = std::move(panels);
    json texts = json::array();
    for (Component* c : engine_.LiveComponents())
        if (auto* t = dynamic_cast<Text*>(c); t && t->IsActiveAndEnabled())
            texts.push_back({{"path", t->GetObject().Path()}, {"text", t->text}});
    state["texts"] = std::move(texts);
    // Written last, so a provider named like a key above, such as "scene", replaces it.
    for (const auto& p : extensions.providers) state[p.name] = p.fn();
    return state;
}

nlohmann::json Driver::MemoryReport(Engine& engine) {
    // Rounds to the nearest KiB: 511 bytes give 0, 512 give 1 and 1600 give 2.
    auto kib = [](std::uint64_t bytes) { return (bytes + 512) / 1024; };
    ProcessMemory process = ProcessMemory::Read();
    nlohmann::json holders = nlohmann::json::array();
    std::uint64_t held = 0;
    for (const MemoryLedger::Line& line : engine.GetService<MemoryLedger>().Report()) {
        holders.push_back({{"holder", line.holder}, {"KiB", kib(line.bytes)}});
        // Summed in bytes and not from the rounded figures, so that rounding errors do not pile up
        // in the remainder.
        held += line.bytes;
    }
    // The remainder in the last entry is held at 0, as the unsigned subtraction would wrap to a
    // huge number if the ledger's total were above the heap's.
    return {{"residentKiB", kib(process.residentBytes)},
            {"anonymousKiB", kib(process.anonymousBytes)},
            {"fileKiB", kib(process.fileBytes)},
            {"sharedKiB", kib(process.sharedBytes)},
            {"heapInUseKiB", kib(process.heapInUseBytes)},
            {"heapFreeKiB", kib(process.heapFreeBytes)},
            {"heapArenas", process.heapArenas},
            {"holders", std::move(holders)},
            {"heapOutsideHoldersKiB", kib(process.heapInUseBytes > held ? process.heapInUseBytes - held : 0)}};
}

// A line being run: its words, and the answers its command gives when something is wrong.
struct Driver::Call {
    // References into the running Execute: a Call is good only while its command runs and must not
    // be kept.
    Driver& driver;
    const Command& command;
    const std::vector<std::string>& w;
    std::string_view line;
    int lineNumber;

    Result Error(const std::string& why, int code = kScriptError) const { return driver.Fail(code, why, line, lineNumber); }
    // The commands without arguments have no usage text, so their bare name is shown.
    Result Usage() const { return Error(std::string("usage: ") + (command.usage ? command.usage : command.name)); }
    // The object the word names, or the error that there is none.
    Result Find(std::size_t word, Object*& out) const {
        // The word index is not checked here; Execute has already matched the word count to the
        // command's.
        out = driver.Find(w[word]);
        return out ? Result{} : Error("no object at \"" + w[word] + "\"");
    }
    // A player cannot touch what is not shown; a script that tries has lost track of the game.
    Result Shown(const Object& o) const {
        if (o.ActiveInHierarchy()) return {};
        std::string why = "\"";
        why.append(o.Path()).append("\" is not active");
        return Error(why);
    }
};

const std::vector<Driver::Command>& Driver::Commands() {
    using Kind = InputEvent::Kind;
    // Each entry holds the name, the exact number of arguments, the usage text and the code to
    // run. The table is built once and shared by all drivers, so the lambdas capture nothing and
    // are handed the Driver.
    static const std::vector<Command> commands{
        {"frames", 1, "frames N (N up to a day's worth)",
         [](Driver& d, const Call& c) {
             double n = 0;
             // No more than a day of frames at the target rate.
             const double most = App::kMaxRunSeconds * d.engine_.TargetFrameRate();
             // Only whole numbers pass: 2.5 differs from its floor. The upper bound also keeps the
             // cast below within int; at 60 frames a second it is 86400 * 60 = 5184000.
             if (!ParseNumber(c.w[1], n) || n < 0 || n != std::floor(n) || n > most) return c.Usage();
             d.app_.RunFrames(static_cast<int>(n));
             return Result{};
         }},
        {"wait", 1, "wait SECONDS (up to a day, 86400)",
         [](Driver& d, const Call& c) {
             double s = 0;
             if (!ParseNumber(c.w[1], s) || s < 0 || s > App::kMaxRunSeconds) return c.Usage();
             d.app_.RunSeconds(s);
             return Result{};
         }},
        {"tap", 1, "tap PATH",
         [](Driver& d, const Call& c) {
             Object* target = nullptr;
             if (Result r = c.Find(1, target); r.code) return r;
             if (Result r = c.Shown(*target); r.code) return r;
             // Worked out once, before the press, so that both events land on the same spot even
             // if the object moves in the frame between them.
             Vec2 p = d.WindowPointOf(*target);
             d.Pointer(Kind::PointerDown, p);
             d.app_.RunFrames(1);
             d.Pointer(Kind::PointerUp, p);
             d.app_.RunFrames(1);
             d.pressed_ = false;
             return Result{};
         }},
        {"drag", 2, "drag FROM TO",
         [](Driver& d, const Call& c) {
             Object* from = nullptr;
             Object* to = nullptr;
             if (Result r = c.Find(1, from); r.code) return r;
             if (Result r = c.Find(2, to); r.code) return r;
             // Only the start must be active; a target that is not shown still has a point to aim
             // at.
             if (Result r = c.Shown(*from); r.code) return r;
             Vec2 a = d.WindowPointOf(*from);
             Vec2 b = d.WindowPointOf(*to);
             d.Pointer(Kind::PointerDown, a);
             d.app_.RunFrames(1);
             // Out of the press point first so that even a drag onto itself begins.
             Vec2 start = a + Vec2{kDragStep, 0};
             d.Pointer(Kind::PointerMove, start);
             d.app_.RunFrames(1);
             // A target 240 pixels from start takes 10 steps of 24; one 50 pixels away would need
             // 3 and gets the minimum of 6.
             int steps = std::max(kMinDragSteps, static_cast<int>(std::ceil((b - start).Length() / kDragStep)));
             for (int i = 1; i <= steps; ++i) {
                 float t = static_cast<float>(i) / static_cast<float>(steps);
                 // The last step has t = 1, which puts the pointer over the target a frame before
                 // the release.
                 d.Pointer(Kind::PointerMove, start + (b - start) * t);
                 d.app_.RunFrames(1);
             }
             d.Pointer(Kind::PointerUp, b);
             d.app_.RunFrames(1);
             d.pressed_ = false;
             return Result{};
         }},
        {"press", 1, "press PATH",
         [](Driver& d, const Call& c) {
             Object* target = nullptr;
             if (Result r = c.Find(1, target); r.code) return r;
             if (Result r = c.Shown(*target); r.code) return r;
             d.Pointer(Kind::PointerDown, d.WindowPointOf(*target));
             d.app_.RunFrames(1);
             d.pressed_ = true;
             return Result{};
         }},
        {"move", 1, "move PATH",
         [](Driver& d, const Call& c) {
             Object* target = nullptr;
             if (Result r = c.Find(1, target); r.code) return r;
             // Begins where the last pointer event left off, so after press this drags on, and
             // otherwise it moves with nothing held.
             Vec2 from = d.pointer_;
             Vec2 to = d.WindowPointOf(*target);
             // At least one step, so that a pointer already there does not divide by zero and
             // still sends its event.
             int steps = std::max(1, static_cast<int>(std::ceil((to - from).Length() / kDragStep)));
             for (int i = 1; i <= steps; ++i) {
                 float t = static_cast<float>(i) / static_cast<float>(steps);
                 d.Pointer(Kind::PointerMove, from + (to - from) * t);
                 d.app_.RunFrames(1);
             }
             return Result{};
         }},
        {"release", 0, nullptr,
         [](Driver& d, const Call& c) {
             if (!d.pressed_) return c.Error("release without press");
             // Lets go at the last point sent, not at an object, since move may have carried the
             // pointer away from what was pressed.
             d.Pointer(Kind::PointerUp, d.pointer_);
             d.app_.RunFrames(1);
             d.pressed_ = false;
             return Result{};
         }},
        {"wheel", 1, "wheel DY (notches, up to 1000 either way; positive scrolls up)",
         [](Driver& d, const Call& c) {
             double notches = 0;
             if (!ParseNumber(c.w[1], notches) || std::fabs(notches) > kMaxWheelNotches) return c.Usage();
             InputEvent turn{Kind::Wheel, d.pointer_};
             turn.wheel = {0, static_cast<float>(notches)};
             d.engine_.GetService<InputQueue>().Push(turn);
             d.app_.RunFrames(1);
             return Result{};
         }},
        {"key", 1, "key NAME (back, or an SDL key name such as Left, Space, Return, Tab, Escape, F11)",
         [](Driver& d, const Call& c) {
             std::optional<InputEvent> key = KeyInputNamed(c.w[1]);
             if (!key)
                 return c.Error("\"" + c.w[1] + "\" is not a key the game reads (" + KeyNames() +
                                "; Shift+, Ctrl+ or Alt+ before one)");
             key->windowPosition = d.pointer_;
             d.engine_.GetService<InputQueue>().Push(*key);
             d.app_.RunFrames(1);
             return Result{};
         }},
        {"date", 1, "date yyyy-MM-ddTHH:mm[:ss]",
         [](Driver& d, const Call& c) {
             std::optional<DateTime> when = ParseLocalDateTime(c.w[1]);
             if (!when) return c.Error("\"" + c.w[1] + "\" is not a date and time of the form yyyy-MM-ddTHH:mm[:ss]");
             // Runs no frame of its own; follow it with frames or wait to let the game act on the
             // new time.
             d.engine_.GetClock().Set(*when);
             return Result{};
         }},
        {"settle", 0, nullptr,
         [](Driver& d, const Call&) {
             d.Settle();
             return Result{};
         }},
        {"state", 0, nullptr,
         [](Driver& d, const Call&) {
             *d.options_.out << d.State().dump() << std::endl;
             return Result{};
         }},
        // For input from outside the game (a browser's touches, say): where to touch an object.
        {"where", 1, "where PATH",
         [](Driver& d, const Call& c) {
             // Unlike tap, this does not ask that the object be active, and it sends no event.
             Object* target = nullptr;
             if (Result r = c.Find(1, target); r.code) return r;
             Vec2 p = d.WindowPointOf(*target);
             *d.options_.out << nlohmann::json{{"where", c.w[1]}, {"x", p.x}, {"y", p.y}}.dump() << std::endl;
             return Result{};
         }},
        {"memory", 0, nullptr,
         [](Driver& d, const Call&) {
             *d.options_.out << nlohmann::json{{"memory", MemoryReport(d.engine_)}}.dump() << std::endl;
             return Result{};
         }},
        {"screenshot", 1, "screenshot FILE",
         [](Driver& d, const Call& c) {
             if (!d.options_.screenshot(c.w[1])) return c.Error("cannot write the screenshot " + c.w[1], kCommandFailed);
             return Result{};
         }},
        {"quit", 0, nullptr,
         [](Driver& d, const Call&) {
             d.engine_.RequestQuit();
             // Code 0 with quit set makes Run stop without an error.
             return Result{0, true, {}};
         }},
    };
    return commands;
}

Driver::Result Driver::Execute(std::string_view line, int lineNumber) {
    std::vector<std::string> w = Split(line);
    // Blank and comment-only lines split into nothing and count as success.
    if (w.empty()) return {};
    const auto& commands = Commands();
    auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return w[0] == c.name; });
    if (command == commands.end()) return Fail(kScriptError, "unknown command \"" + w[0] + "\"", line, lineNumber);
    Call call{*this, *command, w, line, lineNumber};
    // The count must match exactly, the command itself being the extra word, so a path with spaces
    // needs quotes: tap Main Menu makes 3 words where 2 are due.
    if (w.size() != command->arguments + 1) return call.Usage();
    return command->run(*this, call);
}

}  // namespace engine
