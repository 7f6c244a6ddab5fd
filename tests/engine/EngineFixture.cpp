#include "EngineFixture.h"

EngineTest::EngineTest()
    : engine(std::make_unique<engine::Engine>(engine::Engine::Options{.workerThreads = 2, .seed = 1234})),
      app(std::make_unique<engine::App>(*engine, engine::App::Options{.headless = true})) {}

EngineTest::~EngineTest() {
    app.reset();
    engine.reset();
}
