#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Owner.h"

namespace engine {

class Engine;
class StopSignals;
class Window;

// Runs frames of an engine: in a window on the real clock at the engine's target frame rate, or
// headless on a virtual clock that advances one target frame per frame and takes no wall time.
// A window whose last frame drew nothing new, with nothing scheduled, waits for the next event,
// posted completion or due routine or timed call instead of running empty frames.
// However a run ends (the window closed or destroyed, a stop signal, the engine asking), the
// application quit is sent exactly once, so the game saves on every way out.
class App {
public:
    // The most virtual time one request may ask to run: a day.
    static constexpr double kMaxRunSeconds = 24 * 60 * 60;
    // The longest an idle window waits without a frame, so that a component polling something
    // outside the engine's schedule in its update still sees it soon.
    static constexpr double kMaxIdleSeconds = 0.25;

    struct Options {
        bool headless = true;
        std::string title = "Jigsaw";
        int width = 540;
        int height = 960;
    };

    App(Engine& engine, Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Headless: n frames of 1 / target frame rate each.
    void RunFrames(int frames);
    // Headless: frames until at least this much virtual time has passed.
    void RunSeconds(double seconds);
    // Frames until the engine asks to quit (or the window is closed); returns an exit code.
    // Headless runs stop after maxSeconds of virtual time when it is positive.
    int Run(double maxSeconds = 0);

    // Sends the application quit unless it was sent already, and stops the frames.
    void Quit();
    // Ends the run: Quit, then the process's exit status worked out from what the run itself
    // ended with (a script's or the autoplay's status) by the rule set below, and when that gives
    // 0 after a stop signal, 128 + the signal's number, as a shell reports it.
    int Finish(int status);
    void SetExitRule(std::function<int(int status)> rule) { exitRule_ = std::move(rule); }
    // The signal that stopped the run, or 0.
    int StopSignal() const;

    // The window, or null headless.
    Window* GetWindow() const { return window_.get(); }
    // Seconds the window loop may wait before the next frame: 0 while something moves or drew
    // in the last frame or requests wait for the second frame, up to kMaxIdleSeconds when nothing is
    // scheduled before then.
    double IdleWait() const;
    // Waits up to this long for the next event (a posted completion included); true when one came.
    bool WaitForEvent(double seconds);
    float FrameSeconds() const;

    // Called after every frame with the wall time the frame took (logic and drawing), so that a
    // profiler can tell its slow frames apart from what the virtual clock says.
    void SetFrameObserver(std::function<void(double wallSeconds)> observer) { frameObserver_ = std::move(observer); }

    // The app owns what it hands the engine for its own life (the engine's lines in the memory ledger).
    std::uint64_t Id() const { return id_; }
    std::shared_ptr<const void> LifeToken() const { return life_; }

private:
    void PumpEvents();
    void Step(float seconds);
    // The window system's connection is gone mid-call: save and end the process there.
    [[noreturn]] void EndWithoutDisplay();

    Engine& engine_;
    Options options_;
    // Headless, addresses are logged instead of opened; the opener before that comes back after.
    std::function<bool(const std::string&)> previousUrlOpener_;
    std::unique_ptr<StopSignals> signals_;
    std::unique_ptr<Window> window_;
    std::uint32_t wakeEvent_ = 0;
    std::optional<std::int64_t> pointerFinger_;  // the touch that acts as the pointer
    bool quitSent_ = false;
    // A window holds its requests until its first frame is shown, and releases them as the
    // second begins.
    bool holdingRequests_ = false;
    bool shownAFrame_ = false;
    std::function<void(double)> frameObserver_;
    std::function<int(int)> exitRule_;
    const std::uint64_t id_ = NewOwnerId();
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

}  // namespace engine
