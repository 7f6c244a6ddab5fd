/*
 * Paints a square wall of tiles over a grout colour that stays visible in the gaps. Draw walks the
 * grid row by row, picks three colours per tile, adjusts them for the tile's position and paints
 * the base, then Motif adds one of six patterns on top. Motif works purely from the corner and
 * size it is given, so its patterns scale with the number of tiles.
 */
#include "scenes/MosaicScene.h"

#include "paint/Palette.h"

#include <cmath>
#include <vector>

namespace jigsaw::content {

namespace {

constexpr float kQuarter = 1.5707963f;

// a is the top left corner of the visible tile, without the gap. One random quarter turn, used as
// a corner index or as an angle, varies the patterns that aren't symmetrical.
void Motif(Painter& painter, Rng& rng, Vec2 a, float size, Color base, Color accent, Color third) {
    const Vec2 c = a + Vec2{size * 0.5f, size * 0.5f};
    const int turn = rng.Int(0, 3);
    const float spin = static_cast<float>(turn) * kQuarter;
    const Paint accentPaint = Paint::Linear(a, Lighten(accent, 0.25f), a + Vec2{size, size}, Darken(accent, 0.25f));
    switch (rng.Int(0, 5)) {
        case 0: {  // Truchet: quarter arcs round two opposite corners, ending square on the tile edges.
            const Vec2 corners[] = {a, a + Vec2{size, 0.0f}, a + Vec2{size, size}, a + Vec2{0.0f, size}};
            for (int k = 0; k < 2; ++k) {
                // Adding 2 modulo 4 picks the opposite corner: turn 3 gives corners 3 and 1.
                const int corner = (turn + k * 2) % 4;
                std::vector<Vec2> arc;
                for (int i = 0; i <= 12; ++i) {
                    // Corners are listed clockwise from the top left, so corner n needs the
                    // quarter circle starting at n * 90 degrees to stay inside the tile; the
                    // bottom right one, 2, spans 180 to 270. A radius of half the size ends each
                    // arc at the middle of an edge, where it lines up with arcs in neighbouring
                    // tiles.
                    arc.push_back(corners[corner] + Polar(kQuarter * static_cast<float>(corner) + kQuarter * static_cast<float>(i) / 12.0f, size * 0.5f));
                }
                painter.Stroke(arc, size * 0.16f, size * 0.16f, k == 0 ? accentPaint : Paint::Solid(third));
            }
            break;
        }
        case 1: {  // Split diagonally.
            const Vec2 corners[] = {a, a + Vec2{size, 0.0f}, a + Vec2{size, size}, a + Vec2{0.0f, size}};
            // Three corners in a row make half the tile, and the middle one is the right angle
            // that the dot below is pulled towards.
            const Vec2 tri[] = {corners[turn], corners[(turn + 1) % 4], corners[(turn + 2) % 4]};
            painter.Polygon(tri, accentPaint);
            painter.Circle(corners[(turn + 1) % 4] * 0.7f + c * 0.3f, size * 0.12f, Paint::Solid(third));
            break;
        }
        case 2:  // Target.
            painter.Circle(c, size * 0.42f, accentPaint);
            painter.Circle(c, size * 0.28f, Paint::Solid(third));
            painter.Circle(c + Polar(spin, size * 0.05f), size * 0.12f, Paint::Solid(base));
            break;
        case 3: {  // Diamond with a pip.
            const Vec2 diamond[] = {c + Vec2{0.0f, -size * 0.45f}, c + Vec2{size * 0.45f, 0.0f}, c + Vec2{0.0f, size * 0.45f}, c + Vec2{-size * 0.45f, 0.0f}};
            painter.Polygon(diamond, accentPaint);
            painter.Circle(c + Polar(spin, size * 0.15f), size * 0.1f, Paint::Solid(third));
            break;
        }
        case 4:  // Four petals.
            for (int i = 0; i < 4; ++i) {
                // The extra half quarter turn puts the petals on the diagonals, where there is the
                // most room.
                const float angle = spin + kQuarter * static_cast<float>(i) + kQuarter * 0.5f;
                painter.Ellipse(c + Polar(angle, size * 0.22f), size * 0.22f, size * 0.09f, angle, accentPaint);
            }
            painter.Circle(c, size * 0.08f, Paint::Solid(third));
            break;
        default: {  // Stripes at an angle.
            const Vec2 inner[] = {a + Vec2{size * 0.12f, size * 0.12f}, a + Vec2{size * 0.88f, size * 0.12f}, a + Vec2{size * 0.88f, size * 0.88f}, a + Vec2{size * 0.12f, size * 0.88f}};
            // The added 0.785 is 45 degrees, so the stripes run diagonally whatever the turn.
            painter.Polygon(inner, Paint::Stripes(c, spin + 0.785f, size * rng.Range(0.15f, 0.3f), accent, third, 0.3f));
            break;
        }
    }
}

}  // namespace

void MosaicScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 7);
    const int tiles = rng.Int(5, 9);
    const float size = 1.0f / static_cast<float>(tiles);
    const Vec2 light{rng.Unit(), rng.Unit()};
    const float hueDrift = rng.Range(0.1f, 0.3f) * (rng.Chance(0.5f) ? 1.0f : -1.0f);
    const Color grout = FromHsv(palette.BaseHue(), 0.15f, rng.Range(0.12f, 0.3f));
    painter.Fill(Paint::Solid(grout).Textured(0.3f, 30.0f));
    for (int row = 0; row < tiles; ++row) {
        for (int column = 0; column < tiles; ++column) {
            const Vec2 a{static_cast<float>(column) * size, static_cast<float>(row) * size};
            const Vec2 c = a + Vec2{size * 0.5f, size * 0.5f};
            // Light falls across the wall and the hue drifts with position, so equal tiles still differ.
            const float shade = 1.15f - 0.6f * Length(c - light);
            auto tone = [&](Color color) {
                // Zero along the diagonal from top left to bottom right, with opposite signs on
                // its two sides. With hueDrift 0.2, a tile centred at (0.9, 0.1) shifts by 0.16.
                const float drift = hueDrift * (c.x - c.y);
                const Color shifted = Mix(color, FromHsv(palette.BaseHue() + drift, 0.7f, 0.8f), 0.25f);
                return shifted * shade;
            };
            const Color base = tone(palette.Any(rng));
            const Color accent = tone(palette.Any(rng));
            const Color third = tone(Lighten(palette.Any(rng), 0.3f));
            // Taken off every side, so joints between tiles are 8 percent of a cell wide and the
            // border of the wall half that.
            const float gap = size * 0.04f;
            const Vec2 tileA = a + Vec2{gap, gap};
            const Vec2 tileB = a + Vec2{size - gap, size - gap};
            painter.Rect(tileA, tileB, Paint::Linear(tileA, Lighten(base, 0.15f), tileB, Darken(base, 0.2f)).Textured(0.12f, 40.0f, a));
            // Gets the reduced size to match tileA; passing the full cell size would push patterns
            // over the grout.
            Motif(painter, rng, tileA, size - 2.0f * gap, base, accent, third);
        }
    }
    painter.Texture(0.07f, 5.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.1f, 0.25f));
}

}  // namespace jigsaw::content
