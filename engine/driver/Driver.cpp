#include "engine/driver/Driver.h"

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
    return DateTime::ParseIso(word.size() == pattern.size() ? word : word + ":00");
}

// Without a renderer the canvas is taken to fill a 540x960 window exactly.
Vec2 UnscaledCanvasToWindow(Vec2 canvas) {
    const Vec2 window{540, 960};
    return {canvas.x * window.x / Rect::kCanvasSize.x, (Rect::kCanvasSize.y - canvas.y) * window.y / Rect::kCanvasSize.y};
}
}  // namespace

Driver::Driver(Engine& engine, App& app) : Driver(engine, app, Options{}) {}

Driver::Driver(Engine& engine, App& app, Options options) : engine_(engine), app_(app), options_(std::move(options)) {
    if (!options_.out) options_.out = &std::cout;
    if (!options_.err) options_.err = &std::cerr;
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
    std::erase_if(providers, [&](const auto& p) { return p.name == name; });
    providers.push_back({name, std::move(provider)});
}

void Driver::RegisterPanelType(const std::string& label, std::function<bool(const Component&)> is) {
    Engine::Current().GetService<DriverExtensions>().panelTypes.push_back({label, std::move(is)});
}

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
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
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
    for (int number = 1; std::getline(script, line); ++number) {
        Result r = Execute(line, number);
        if (r.code != 0) {
            *options_.err << r.message << std::endl;
            return r.code;
        }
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
    for (const auto& p : extensions.providers) state[p.name] = p.fn();
    return state;
}

nlohmann::json Driver::MemoryReport(Engine& engine) {
    auto kib = [](std::uint64_t bytes) { return (bytes + 512) / 1024; };
    ProcessMemory process = ProcessMemory::Read();
    nlohmann::json holders = nlohmann::json::array();
    std::uint64_t held = 0;
    for (const MemoryLedger::Line& line : engine.GetService<MemoryLedger>().Report()) {
        holders.push_back({{"holder", line.holder}, {"KiB", kib(line.bytes)}});
        held += line.bytes;
    }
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

Driver::Result Driver::Execute(std::string_view line, int lineNumber) {
    std::vector<std::string> w = Split(line);
    if (w.empty()) return {};
    const std::string& command = w[0];
    auto args = [&](std::size_t n) { return w.size() == n + 1; };
    auto usage = [&](const char* form) { return Fail(kScriptError, std::string("usage: ") + form, line, lineNumber); };
    auto object = [&](const std::string& path, Object*& out) {
        out = Find(path);
        return out != nullptr;
    };
    auto noObject = [&](const std::string& path) {
        return Fail(kScriptError, "no object at \"" + path + "\"", line, lineNumber);
    };
    // A player cannot touch what is not shown; a script that tries has lost track of the game.
    auto inactive = [&](const Object& o) {
        std::string why = "\"";
        why.append(o.Path()).append("\" is not active");
        return Fail(kScriptError, why, line, lineNumber);
    };

    if (command == "frames") {
        double n = 0;
        // No more than a day of frames at the target rate.
        const double most = App::kMaxRunSeconds * engine_.TargetFrameRate();
        if (!args(1) || !ParseNumber(w[1], n) || n < 0 || n != std::floor(n) || n > most)
            return usage("frames N (N up to a day's worth)");
        app_.RunFrames(static_cast<int>(n));
    } else if (command == "wait") {
        double s = 0;
        if (!args(1) || !ParseNumber(w[1], s) || s < 0 || s > App::kMaxRunSeconds) return usage("wait SECONDS (up to a day, 86400)");
        app_.RunSeconds(s);
    } else if (command == "tap") {
        Object* target = nullptr;
        if (!args(1)) return usage("tap PATH");
        if (!object(w[1], target)) return noObject(w[1]);
        if (!target->ActiveInHierarchy()) return inactive(*target);
        Vec2 p = WindowPointOf(*target);
        Pointer(InputEvent::Kind::PointerDown, p);
        app_.RunFrames(1);
        Pointer(InputEvent::Kind::PointerUp, p);
        app_.RunFrames(1);
        pressed_ = false;
    } else if (command == "drag") {
        Object* from = nullptr;
        Object* to = nullptr;
        if (!args(2)) return usage("drag FROM TO");
        if (!object(w[1], from)) return noObject(w[1]);
        if (!object(w[2], to)) return noObject(w[2]);
        if (!from->ActiveInHierarchy()) return inactive(*from);
        Vec2 a = WindowPointOf(*from);
        Vec2 b = WindowPointOf(*to);
        Pointer(InputEvent::Kind::PointerDown, a);
        app_.RunFrames(1);
        // Out of the press point first so that even a drag onto itself begins.
        Vec2 start = a + Vec2{kDragStep, 0};
        Pointer(InputEvent::Kind::PointerMove, start);
        app_.RunFrames(1);
        int steps = std::max(kMinDragSteps, static_cast<int>(std::ceil((b - start).Length() / kDragStep)));
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(InputEvent::Kind::PointerMove, start + (b - start) * t);
            app_.RunFrames(1);
        }
        Pointer(InputEvent::Kind::PointerUp, b);
        app_.RunFrames(1);
        pressed_ = false;
    } else if (command == "press") {
        Object* target = nullptr;
        if (!args(1)) return usage("press PATH");
        if (!object(w[1], target)) return noObject(w[1]);
        if (!target->ActiveInHierarchy()) return inactive(*target);
        Pointer(InputEvent::Kind::PointerDown, WindowPointOf(*target));
        app_.RunFrames(1);
        pressed_ = true;
    } else if (command == "move") {
        Object* target = nullptr;
        if (!args(1)) return usage("move PATH");
        if (!object(w[1], target)) return noObject(w[1]);
        Vec2 from = pointer_;
        Vec2 to = WindowPointOf(*target);
        int steps = std::max(1, static_cast<int>(std::ceil((to - from).Length() / kDragStep)));
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(InputEvent::Kind::PointerMove, from + (to - from) * t);
            app_.RunFrames(1);
        }
    } else if (command == "release") {
        if (!args(0)) return usage("release");
        if (!pressed_) return Fail(kScriptError, "release without press", line, lineNumber);
        Pointer(InputEvent::Kind::PointerUp, pointer_);
        app_.RunFrames(1);
        pressed_ = false;
    } else if (command == "wheel") {
        double notches = 0;
        if (!args(1) || !ParseNumber(w[1], notches) || std::fabs(notches) > kMaxWheelNotches)
            return usage("wheel DY (notches, up to 1000 either way; positive scrolls up)");
        InputEvent turn{InputEvent::Kind::Wheel, pointer_};
        turn.wheel = {0, static_cast<float>(notches)};
        engine_.GetService<InputQueue>().Push(turn);
        app_.RunFrames(1);
    } else if (command == "key") {
        if (!args(1)) return usage("key NAME (back, or an SDL key name such as Left, Space, Return, Tab, Escape, F11)");
        std::optional<InputEvent> key = KeyInputNamed(w[1]);
        if (!key)
            return Fail(kScriptError,
                        "\"" + w[1] + "\" is not a key the game reads (" + KeyNames() +
                            "; Shift+, Ctrl+ or Alt+ before one)",
                        line, lineNumber);
        key->windowPosition = pointer_;
        engine_.GetService<InputQueue>().Push(*key);
        app_.RunFrames(1);
    } else if (command == "date") {
        if (!args(1)) return usage("date yyyy-MM-ddTHH:mm[:ss]");
        std::optional<DateTime> when = ParseLocalDateTime(w[1]);
        if (!when)
            return Fail(kScriptError, "\"" + w[1] + "\" is not a date and time of the form yyyy-MM-ddTHH:mm[:ss]", line,
                        lineNumber);
        engine_.GetClock().Set(*when);
    } else if (command == "settle") {
        if (!args(0)) return usage("settle");
        Settle();
    } else if (command == "state") {
        if (!args(0)) return usage("state");
        *options_.out << State().dump() << std::endl;
    } else if (command == "where") {
        // For input from outside the game (a browser's touches, say): where to touch an object.
        Object* target = nullptr;
        if (!args(1)) return usage("where PATH");
        if (!object(w[1], target)) return noObject(w[1]);
        Vec2 p = WindowPointOf(*target);
        *options_.out << nlohmann::json{{"where", w[1]}, {"x", p.x}, {"y", p.y}}.dump() << std::endl;
    } else if (command == "memory") {
        if (!args(0)) return usage("memory");
        *options_.out << nlohmann::json{{"memory", MemoryReport(engine_)}}.dump() << std::endl;
    } else if (command == "screenshot") {
        if (!args(1)) return usage("screenshot FILE");
        if (!options_.screenshot(w[1])) return Fail(kCommandFailed, "cannot write the screenshot " + w[1], line, lineNumber);
    } else if (command == "quit") {
        if (!args(0)) return usage("quit");
        engine_.RequestQuit();
        return {0, true, {}};
    } else {
        return Fail(kScriptError, "unknown command \"" + command + "\"", line, lineNumber);
    }
    return {};
}

}  // namespace engine
