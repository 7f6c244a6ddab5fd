/*
 * Times the software triangle rasteriser on one large rotated, textured quad, once per sampling
 * mode. Texture, target and vertices are built once, so an iteration covers only setting up the
 * rasteriser and drawing.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TriangleRaster.h"

// The loading title's card, 860x600 turned by 3 degrees, filled by the CPU into a canvas-sized
// target, its texels blended (as drawn) or taken nearest (the cheaper way it was drawn before).
namespace {
void BM_TurnedCardFill(benchmark::State& state) {
    const auto sampling = state.range(0) ? engine::TriangleRaster::Sampling::Linear : engine::TriangleRaster::Sampling::Nearest;
    auto texture = engine::Texture::Create(860, 600);
    auto& texels = texture->MutablePixels();
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        std::size_t p = i / 4;
        // A border four texels wide is transparent: columns 0 to 3 and 856 to 859, rows 0 to 3 and
        // 596 to 599.
        bool edge = p % 860 < 4 || p % 860 >= 856 || p / 860 < 4 || p / 860 >= 596;
        texels[i] = std::uint8_t(p * 7), texels[i + 1] = std::uint8_t(p / 860), texels[i + 2] = 120;
        texels[i + 3] = edge ? std::uint8_t(0) : std::uint8_t(255);
    }
    std::vector<std::uint8_t> target(std::size_t(1080) * 1920 * 4, 200);
    // The corners turn about the origin and then move to (540, 630). With c = 0.9986 and s =
    // -0.0523, the corner (-430, -300) lands near (95, 353).
    const float a = -3 * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    std::vector<SDL_Vertex> v;
    for (auto [x, y, u, t] : {std::array{-430.f, -300.f, 0.f, 0.f}, {430.f, -300.f, 1.f, 0.f}, {430.f, 300.f, 1.f, 1.f},
                              {-430.f, 300.f, 0.f, 1.f}})
        v.push_back({{540 + x * c - y * s, 630 + x * s + y * c}, {255, 255, 255, 255}, {u, t}});
    // Two triangles share the diagonal from corner 0 to corner 2.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        engine::TriangleRaster raster({target.data(), 1080 * 4, 1080, 1920, true}, {0, 0, 1080, 1920}, sampling);
        raster.Draw(texture.get(), v.data(), 4, quad, 6, engine::BlendMode::Normal);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_TurnedCardFill)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
