/*
 * Measures the processor work of animating two layered characters, with nothing drawn. The setup
 * loads the skeletons and starts their animations outside the timed loop; each iteration then
 * advances every graphic by a sixtieth of a second and rebuilds its draw list. The triangles
 * counted on the way are reported beside the time.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

// Two characters on screen, each its body and ten covers animating, as the generated templates
// have them: one frame's animation update and the triangles of every skeleton, without drawing.
void BM_TwoCharactersFrame(benchmark::State& state) {
    engine::Engine e(engine::Engine::Options{.workerThreads = 1, .seed = 1});
    std::vector<engine::SkeletonGraphic*> graphics;
    for (int role = 0; role < 2; ++role) {
        std::string folder = "Roles/Role" + std::to_string(role) + "/";
        std::vector<std::string> names{"Idle"};
        // Idle and Cover0 to Cover9 make 11 names a role, 22 graphics in all. One name serves as
        // the file, the object and the animation to play.
        for (int i = 0; i < 10; ++i) names.push_back("Cover" + std::to_string(i));
        for (const std::string& name : names) {
            auto data = engine::SkeletonData::LoadAsset(folder + name + ".json");
            if (!data) {
                state.SkipWithError("the generated character skeletons are missing");
                return;
            }
            auto* g = e.CreateObject(name)->AddComponent<engine::SkeletonGraphic>();
            g->skeletonData = data;
            g->Material().SetShader("UI/Skeleton");
            g->AnimationState().SetAnimation(0, name, true);
            graphics.push_back(g);
        }
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        // Starts again each frame, so the counter reports the last frame's triangles, not a sum
        // over the run.
        triangles = 0;
        for (engine::SkeletonGraphic* g : graphics) {
            g->Advance(1.0f / 60);
            const engine::SkeletonDrawList& list = g->BuildDrawList();
            // The list's own used count bounds the walk, and three indices make one triangle: 600
            // indices add 200.
            for (int b = 0; b < list.used; ++b) triangles += list.batches[b].indices.size() / 3;
        }
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["skeletons"] = double(graphics.size());
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_TwoCharactersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
