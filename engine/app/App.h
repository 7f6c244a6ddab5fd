#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Window;

// Runs frames of an engine: in a window on the real clock at the engine's target frame rate, or
// headless on a virtual clock that advances one target frame per frame and takes no wall time.
class App {
public:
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

    // The window, or null headless.
    Window* GetWindow() const { return window_.get(); }
    float FrameSeconds() const;

    // Called after every frame with the wall time the frame took (logic and drawing), so that a
    // profiler can tell its slow frames apart from what the virtual clock says.
    void SetFrameObserver(std::function<void(double wallSeconds)> observer) { frameObserver_ = std::move(observer); }

private:
    void PumpEvents();
    void Step(float seconds);

    Engine& engine_;
    Options options_;
    // Headless, addresses are logged instead of opened; the opener before that comes back after.
    std::function<bool(const std::string&)> previousUrlOpener_;
    std::unique_ptr<Window> window_;
    bool quitSent_ = false;
    std::function<void(double)> frameObserver_;
};

}  // namespace engine
