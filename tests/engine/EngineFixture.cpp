/*
 * Builds an engine and app over a private data folder, and takes them down app first, because the
 * app is made on a reference to the engine.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <atomic>

#include "engine/io/Files.h"

// Runs as dataDir's initializer, before the constructor builds the engine, so the path is already
// set. Process id and counter keep folders apart.
std::filesystem::path EngineTest::MakeDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("jigsaw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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

void EngineTest::Restart() {
    app.reset();
    engine.reset();
    engine = NewEngine();
    app = NewApp(*engine);
}

EngineTest::~EngineTest() {
    app.reset();
    engine.reset();
    engine::Files::SetDataPath("");
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
