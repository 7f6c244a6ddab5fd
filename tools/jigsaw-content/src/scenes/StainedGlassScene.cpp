/*
 * Builds a window of irregular panes by finding, for each shaded point, the nearest of a set of
 * jittered seeds, whose color it takes, and turning points about equally far from two seeds into
 * lead. The shading replaces the pixel outright, so it has to run before the tracery, which is
 * painted over it with lines and rings. Grain and a vignette finish the picture.
 */
#include "scenes/StainedGlassScene.h"

#include "paint/NoiseField.h"
#include "paint/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jigsaw::content {

void StainedGlassScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 7);
    // One seed per grid cell, jittered: the nearest seed is then always within the 3x3 cells around a point.
    const int grid = rng.Int(6, 10);
    const float cell = 1.0f / static_cast<float>(grid);
    std::vector<Vec2> seeds;
    std::vector<Color> glass;
    for (int y = 0; y < grid; ++y) {
        for (int x = 0; x < grid; ++x) {
            seeds.push_back({(static_cast<float>(x) + rng.Range(0.15f, 0.85f)) * cell, (static_cast<float>(y) + rng.Range(0.15f, 0.85f)) * cell});
            glass.push_back(Mix(palette.Any(rng), FromHsv(rng.Unit(), 0.8f, 0.9f), rng.Range(0.0f, 0.3f)));
        }
    }
    const Vec2 light{rng.Range(-0.2f, 1.2f), rng.Range(-0.2f, 0.6f)};
    const Color lead = Color{0.08f, 0.07f, 0.07f};
    const float leadWidth = rng.Range(0.006f, 0.01f);
    const NoiseField& noise = NoiseField::Shared();
    const Vec2 grain{rng.Unit(), rng.Unit()};
    painter.Shade([&](Vec2 p, Color& pixel) {
        // With a grid of 8, x = 0.3 falls in column 2 and the search covers columns 1 to 3. The
        // clamp keeps x = 1.0 in column 7 instead of a column 8 that has no seed.
        const int cx = std::clamp(static_cast<int>(p.x * static_cast<float>(grid)), 0, grid - 1);
        const int cy = std::clamp(static_cast<int>(p.y * static_cast<float>(grid)), 0, grid - 1);
        float best = 1e9f;
        float second = 1e9f;
        int bestIndex = 0;
        for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, grid - 1); ++y) {
            for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, grid - 1); ++x) {
                // Matches the row-by-row order in which seeds and glass were filled; both lists
                // share this index.
                const int index = y * grid + x;
                const Vec2 d = p - seeds[static_cast<std::size_t>(index)];
                const float d2 = Dot(d, d);
                // Squared distances are enough for comparing. The old best moves down to second
                // place, and even a corner cell searches four seeds, so second is set whenever the
                // loop ends.
                if (d2 < best) {
                    second = best;
                    best = d2;
                    bestIndex = index;
                } else if (d2 < second) {
                    second = d2;
                }
            }
        }
        const float nearest = std::sqrt(best);
        // Half the gap between nearest and second-nearest approximates the distance to the pane edge.
        const float edge = (std::sqrt(second) - nearest) * 0.5f;
        // 1.25 at the light itself, 0.55 at distance 1, and held at 0.25 from about 1.43 on so
        // that far panes keep some color.
        const float brightness = std::max(0.25f, 1.25f - Length(p - light) * 0.7f);
        const float mottle = 0.85f + 0.3f * noise.Sample(p.x * 9.0f + grain.x, p.y * 9.0f + grain.y);
        // nearest times grid is the distance in cells: a pane is brightest at its seed (1.1) and
        // falls to 0.85 half a cell away.
        const Color pane = glass[static_cast<std::size_t>(bestIndex)] * (brightness * mottle * (1.1f - nearest * static_cast<float>(grid) * 0.5f));
        // Pure lead up to half of leadWidth from the edge, pure glass from three quarters on, and
        // a smooth blend between. For a width of 0.008 that is 0.004 and 0.006.
        pixel = Mix(lead, pane, std::clamp((edge - leadWidth * 0.5f) / (leadWidth * 0.25f), 0.0f, 1.0f));
    });

    // Rose-window tracery over the panes gives the window a big shape to build from.
    const Vec2 center{rng.Range(0.35f, 0.65f), rng.Range(0.35f, 0.65f)};
    const float radius = rng.Range(0.25f, 0.4f);
    const Paint stone = Paint::Solid(lead);
    painter.Ring(center, radius, leadWidth * 2.5f, stone);
    painter.Ring(center, radius * 0.35f, leadWidth * 2.0f, stone);
    const int spokes = rng.Int(6, 12);
    const float turn = rng.Range(0.0f, 6.28f);
    for (int i = 0; i < spokes; ++i) {
        const float angle = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(spokes);
        painter.Line(center + Polar(angle, radius * 0.35f), center + Polar(angle, radius), leadWidth * 1.5f, stone);
        // Half a step past the spoke, so the small ring sits midway between two spokes: with 8
        // spokes, 22.5 degrees on.
        painter.Ring(center + Polar(angle + 3.14159f / static_cast<float>(spokes), radius * 0.68f), radius * 0.12f, leadWidth * 1.5f, stone);
    }
    painter.Circle(center, radius * 0.1f, Paint::Radial(center, radius * 0.1f, Lighten(palette[0], 0.6f), palette[0]));
    painter.Texture(0.05f, 7.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.2f, 0.35f));
}

}  // namespace jigsaw::content
