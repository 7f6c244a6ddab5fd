/*
 * Paints a garden picture back to front in unit coordinates, with y growing downwards: gradient,
 * soft spots, stems, grass, blooms, sometimes butterflies, then a texture and a vignette over it
 * all. The helpers each paint one object at a given point, while Draw picks the flower positions
 * once so that stems and blooms share them. All randomness comes from the one Rng handed through,
 * so adding, removing or reordering a draw from it changes whatever is painted later.
 */
#include "scenes/GardenScene.h"

#include "paint/Palette.h"

#include <cmath>
#include <vector>

namespace jigsaw::content {

namespace {

constexpr float kTau = 6.2831853f;

// Runs from the flower head down to y = 1.05, past the bottom edge, so the cut end is out of
// sight. The sideways bend is zero at t = 0, which keeps the stem attached to the bloom that
// Flower later paints at the same point.
void Stem(Painter& painter, Rng& rng, Vec2 head, Color green) {
    std::vector<Vec2> path;
    const float bend = rng.Range(-0.08f, 0.08f);
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        path.push_back({head.x + bend * std::sin(t * 3.0f), head.y + (1.05f - head.y) * t});
    }
    painter.Stroke(path, 0.008f, 0.018f, Paint::Linear(head, Lighten(green, 0.2f), {head.x, 1.0f}, Darken(green, 0.3f)));
    // Counting down draws the random leaf count just once; a draw in the loop condition would be
    // repeated on each pass.
    for (int i = rng.Int(1, 2); i > 0; --i) {
        const float t = rng.Range(0.3f, 0.7f);
        // t * 12 lies between 3.6 and 8.4, so the index is 3 to 8, well inside the 13 path points
        // and away from both the bloom and the ground.
        const Vec2 at = path[static_cast<std::size_t>(t * 12.0f)];
        const float side = rng.Chance(0.5f) ? 1.0f : -1.0f;
        const float leaf = rng.Range(0.04f, 0.07f);
        painter.Ellipse(at + Vec2{side * leaf * 0.8f, -leaf * 0.3f}, leaf, leaf * 0.35f, side * -0.5f,
                        Paint::Linear(at, Darken(green, 0.2f), at + Vec2{side * leaf * 1.6f, 0.0f}, Lighten(green, 0.25f)));
    }
}

void SeedHead(Painter& painter, Vec2 c, float r, Color color) {
    painter.Circle(c, r, Paint::Radial(c - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, Lighten(color, 0.3f), Darken(color, 0.4f)));
    // Seeds laid out on the golden-angle spiral, as in a sunflower.
    const int seeds = 40;
    for (int i = 1; i < seeds; ++i) {
        // The square root spreads the seeds evenly over the area instead of crowding them in the
        // middle. The outermost lies at about 0.89 r, so with its own radius of 0.06 r it stays on
        // the disc.
        const float d = r * 0.9f * std::sqrt(static_cast<float>(i) / seeds);
        painter.Circle(c + Polar(static_cast<float>(i) * 2.39996f, d), r * 0.06f, Paint::Solid(Darken(color, 0.55f)), 0.8f);
    }
}

// Paints one of three kinds of bloom, turned by a random angle. Each kind ends with SeedHead,
// which has to come last because it covers the inner ends of the petals.
void Flower(Painter& painter, Rng& rng, Vec2 c, float r, Color petal, Color heart) {
    const float turn = rng.Range(0.0f, kTau);
    switch (rng.Int(0, 2)) {
        case 0: {  // Daisy: many narrow petals.
            const int petals = rng.Int(12, 20);
            for (int i = 0; i < petals; ++i) {
                const float a = turn + kTau * static_cast<float>(i) / static_cast<float>(petals);
                const Vec2 p = c + Polar(a, r * 0.55f);
                painter.Ellipse(p, r * 0.5f, r * 0.12f, a, Paint::Radial(c, r, Darken(petal, 0.15f), Lighten(petal, 0.35f)));
            }
            SeedHead(painter, c, r * 0.3f, heart);
            break;
        }
        case 1: {  // Round petals in two rings.
            const int petals = rng.Int(5, 7);
            for (int ring = 0; ring < 2; ++ring) {
                const float rr = r * (ring == 0 ? 0.55f : 0.3f);
                for (int i = 0; i < petals; ++i) {
                    // The inner ring is turned by half a petal step so that its petals fall
                    // between the outer ones: with 6 petals the step is 60 degrees and the shift
                    // 30.
                    const float a = turn + (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) * kTau / static_cast<float>(petals);
                    const Vec2 p = c + Polar(a, rr);
                    const Color tone = ring == 0 ? petal : Lighten(petal, 0.3f);
                    painter.Circle(p, r * (ring == 0 ? 0.42f : 0.28f), Paint::Radial(c, r, Darken(tone, 0.3f), tone));
                }
            }
            SeedHead(painter, c, r * 0.22f, heart);
            break;
        }
        default: {  // Star-shaped bloom with a striped throat.
            std::vector<Vec2> star;
            const int points = rng.Int(5, 8);
            for (int i = 0; i < points * 2; ++i) {
                // Even corners lie on the full radius and odd ones at 0.45 of it, so 5 points need
                // 10 corners, 36 degrees apart.
                star.push_back(c + Polar(turn + static_cast<float>(i) * kTau / static_cast<float>(points * 2), (i % 2 == 0) ? r : r * 0.45f));
            }
            painter.Polygon(star, Paint::Radial(c, r, Lighten(petal, 0.5f), petal));
            painter.Circle(c, r * 0.4f, Paint::Stripes(c, turn, r * 0.1f, Darken(petal, 0.3f), Lighten(petal, 0.2f), 0.5f));
            SeedHead(painter, c, r * 0.15f, heart);
            break;
        }
    }
}

void Butterfly(Painter& painter, Rng& rng, Vec2 c, float size, Color wing, Color spot) {
    const float tilt = rng.Range(-0.4f, 0.4f);
    // Visits only -1 and 1, mirroring wings, spots and feelers about the body axis. Subtracting
    // 1.5708 makes that axis point up when tilt is zero.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const Vec2 upper = c + Polar(tilt - 1.5708f + s * 0.9f, size * 0.55f);
        const Vec2 lower = c + Polar(tilt - 1.5708f + s * 2.2f, size * 0.4f);
        painter.Ellipse(upper, size * 0.55f, size * 0.38f, tilt + s * 0.6f, Paint::Radial(c, size, Lighten(wing, 0.3f), Darken(wing, 0.45f)));
        painter.Ellipse(lower, size * 0.38f, size * 0.28f, tilt - s * 0.6f, Paint::Radial(c, size, Lighten(wing, 0.1f), Darken(wing, 0.5f)));
        painter.Circle(upper + Polar(tilt - 1.5708f + s * 0.9f, size * 0.15f), size * 0.13f, Paint::Solid(spot));
        painter.Circle(lower, size * 0.09f, Paint::Solid(Lighten(spot, 0.4f)));
        painter.Line(c + Polar(tilt - 1.5708f, size * 0.3f), c + Polar(tilt - 1.5708f + s * 0.35f, size * 0.8f), size * 0.03f, Paint::Solid(Color{0.1f, 0.08f, 0.08f}));
    }
    // The body comes after both sides so that it covers the places where the wings meet.
    painter.Ellipse(c, size * 0.42f, size * 0.07f, tilt + 1.5708f, Paint::Stripes(c, tilt - 1.5708f, size * 0.12f, Color{0.12f, 0.1f, 0.1f}, Color{0.35f, 0.3f, 0.25f}));
}

}  // namespace

void GardenScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 6);
    const float bgHue = palette.BaseHue() + rng.Range(0.3f, 0.7f);
    painter.Fill(Paint::Linear({rng.Unit(), 0.0f}, FromHsv(bgHue, 0.35f, 0.95f), {rng.Unit(), 1.0f}, FromHsv(bgHue + 0.1f, 0.6f, 0.45f))
                     .Textured(0.08f, 3.0f, {rng.Unit(), rng.Unit()}));
    for (int i = rng.Int(20, 45); i > 0; --i) {
        painter.SoftCircle({rng.Unit(), rng.Unit()}, rng.Range(0.02f, 0.09f), Lighten(palette.Any(rng), 0.4f), rng.Range(0.3f, 0.7f));
    }

    const Color green = FromHsv(rng.Range(0.22f, 0.36f), 0.65f, 0.6f);
    const int flowers = rng.Int(3, 7);
    std::vector<Vec2> heads;
    for (int i = 0; i < flowers; ++i) {
        // Gives each flower its own vertical strip and keeps it off the strip's borders, so heads
        // never share an x. With 4 flowers, number 1 lands between 0.3 and 0.45.
        heads.push_back({(static_cast<float>(i) + rng.Range(0.2f, 0.8f)) / static_cast<float>(flowers), rng.Range(0.2f, 0.7f)});
    }
    // All stems go down before any bloom, otherwise a later stem could cross a finished flower.
    // The grass follows for the same reason: it may hide stems but not petals.
    for (const Vec2& head : heads) {
        Stem(painter, rng, head, green);
    }
    for (int i = rng.Int(80, 160); i > 0; --i) {
        const float x = rng.Unit();
        const float h = rng.Range(0.05f, 0.2f);
        const float lean = rng.Range(-0.04f, 0.04f);
        // The base corners sit just below the picture at 1.01, so blades seem to grow from beyond
        // the edge.
        const Vec2 blade[] = {{x - 0.006f, 1.01f}, {x + lean, 1.0f - h}, {x + 0.006f, 1.01f}};
        const Color tone = FromHsv(rng.Range(0.2f, 0.38f), 0.7f, rng.Range(0.35f, 0.8f));
        painter.Polygon(blade, Paint::Linear({x, 1.0f - h}, Lighten(tone, 0.3f), {x, 1.0f}, Darken(tone, 0.4f)));
    }
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const int k = static_cast<int>(i);
        // The heart colour is taken two or three places after the petal colour, so the two never
        // use the same index.
        Flower(painter, rng, heads[i], rng.Range(0.07f, 0.14f), palette[k], palette[k + 2 + rng.Int(0, 1)]);
    }
    for (int i = rng.Int(0, 2); i > 0; --i) {
        Butterfly(painter, rng, {rng.Range(0.15f, 0.85f), rng.Range(0.1f, 0.5f)}, rng.Range(0.05f, 0.09f), palette.Any(rng), Lighten(palette.Any(rng), 0.5f));
    }
    painter.Texture(0.06f, 6.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.15f, 0.3f));
}

}  // namespace jigsaw::content
