#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/RoleResourceMgr.h"

namespace {

// One character copied out of its loaded template into a panel, as a panel does in the frame it
// opens (the copy and the shader set on its skeletons); the copy is removed outside the timing.
void BM_InstantiateTemplate(benchmark::State& state) {
    engine::Engine engine;
    engine::App app(engine, engine::App::Options{.headless = true});
    game::GameSetup::RegisterComponents();
    auto* mgr = engine.CreateObject("RoleResourceMgr")->AddComponent<game::RoleResourceMgr>();
    const std::string address = game::RoleResourceMgr::RoleAddress(static_cast<int>(state.range(0)));
    app.RunFrames(1);  // the loader starts both loads
    for (int i = 0; i < 10000 && engine.Queue().InFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        app.RunFrames(1);
    }
    engine::Object* panel = engine.CreateObject("Panel");
    for (auto _ : state) {
        engine::Object* role = mgr->InstantiateTemplate(address, *panel);
        if (!role) {
            state.SkipWithError("the character did not load");
            break;
        }
        state.PauseTiming();
        role->Destroy();
        app.RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
