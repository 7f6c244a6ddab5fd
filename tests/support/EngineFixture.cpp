/*
 * Builds, restarts and tears down the engine and app a test runs on, and waits for their
 * background work. The app is made from the engine, so it is created after it and reset before it
 * throughout. The data path is set while the members initialise, ahead of the first engine, and
 * the restarts leave it alone, so a new engine finds the same folder.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "engine/io/Files.h"

std::filesystem::path EngineTest::MakeDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("jigsaw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(dir);
    engine::Files::SetDataPath(dir.string());
    return dir;
}

namespace {
std::unique_ptr<engine::Engine> NewEngine() {
    return std::make_unique<engine::Engine>(engine::Engine::Options{.workerThreads = 2, .seed = 1234});
}
std::unique_ptr<engine::App> NewApp(engine::Engine& engine) {
    return std::make_unique<engine::App>(engine, engine::App::Options{.headless = true});
}
}  // namespace

EngineTest::EngineTest() : engine(NewEngine()), app(NewApp(*engine)) {}

bool EngineTest::WaitForPendingWork(double limitSeconds) {
    using WallClock = std::chrono::steady_clock;
    auto deadline = WallClock::now() + std::chrono::duration<double>(limitSeconds);
    engine::MainThreadQueue& queue = engine->Queue();
    while (queue.InFlight() > 0) {
        double left = std::chrono::duration<double>(deadline - WallClock::now()).count();
        // One deadline covers the whole loop: of 15 seconds, a first wait of 4 leaves 11 for work
        // started by the completions.
        if (left <= 0 || !queue.WaitForCompletions(left)) return false;
        queue.Drain();
    }
    return true;
}

bool EngineTest::SettleFrames(const std::function<bool()>& quiet, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (!engine->Queue().WaitForCompletions(kWorkLimitSeconds)) return false;
        Frames(1);
        // Tested after the frame, so at least one frame runs even with nothing in flight.
        if (engine->Queue().InFlight() == 0 && (!quiet || quiet())) return true;
    }
    return false;
}

void EngineTest::Restart() {
    app.reset();
    engine.reset();
    engine = NewEngine();
    app = NewApp(*engine);
}

bool EngineTest::RestartInWindow(int width, int height) {
    app.reset();
    engine.reset();
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied, since the setenv below may invalidate the pointer from getenv.
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine = NewEngine();
    try {
        app = std::make_unique<engine::App>(*engine, engine::App::Options{.headless = false, .width = width, .height = height});
    } catch (const std::exception&) {
        app = NewApp(*engine);
    }
    before ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
    return app->GetWindow() != nullptr;
}

EngineTest::~EngineTest() {
    app.reset();
    engine.reset();
    engine::Files::SetDataPath("");
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
