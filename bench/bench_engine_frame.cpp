/*
 * Measures the engine's per-frame overhead with a steady load of component updates, routines and
 * tweens. All objects are made and all work is started before the timed loop, which does nothing
 * but step frames of a sixtieth of a second.
 */
#include <benchmark/benchmark.h>

#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace {
class Spinner : public engine::Cloneable<Spinner> {
public:
    void OnUpdate() override { angle += GetTime().Delta(); }
    // Never finishes: it resumes once a frame, so the number of running routines does not fall
    // during the run.
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    float angle = 0;
    int ticks = 0;
};
}  // namespace

// One headless frame with 2,000 objects, 200 running routines and 200 tweens.
static void BM_EngineFrame(benchmark::State& state) {
    engine::Engine e({.workerThreads = 1, .seed = 1});
    std::vector<engine::Object*> objects;
    for (int i = 0; i < 2000; ++i) {
        // Builds 200 roots with nine children each: object 20 has no parent, and objects 21 to 29
        // hang under objects[20].
        engine::Object* parent = i % 10 == 0 || objects.empty() ? nullptr : objects[i - i % 10];
        engine::Object* o = e.CreateObject("O" + std::to_string(i), parent);
        auto* s = o->AddComponent<Spinner>();
        if (i < 200) s->StartRoutine(s->Tick());
        objects.push_back(o);
    }
    auto refill = [&] {
        for (int i = 0; i < 200; ++i)
            if (!engine::Tween::IsTweening(objects[i]))
                engine::Tween::MoveLocal(*objects[i], {float(i), float(-i), 0}, 3600).SetEase(engine::Ease::OutQuad);
    };
    refill();
    for (auto _ : state) e.Frame(1.0f / 60);
    // Read after the loop, so both counters show what is still running at the end, not what was
    // started.
    state.counters["tweens"] = e.GetService<engine::TweenRunner>().Count();
    state.counters["routines"] = e.Routines().Count();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
