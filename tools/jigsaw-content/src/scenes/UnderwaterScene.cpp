/*
 * Paints an undersea picture from back to front: water, light rays, perhaps a rock, the sand, what
 * lies or grows on it, then fish and bubbles, with grain and a vignette last. The sand's ridge is
 * shared state for the layers after it: pebbles, weed and coral ask it for its height at their x,
 * so it has to be made before them. The surface and deep water colors are used again in later
 * layers, which ties these to the water.
 */
#include "scenes/UnderwaterScene.h"

#include "paint/Palette.h"
#include "scenes/SceneKit.h"

#include <cmath>
#include <vector>

namespace jigsaw::content {

namespace {

// Works in units of the body's half-length and half-height, with f flipping x so that one set of
// numbers serves both directions. Tail and fin come first because the body ellipse then covers
// their inner ends; eye and mouth go on top of it.
void Fish(Painter& painter, Rng& rng, Vec2 center, float size, Color body, Color stripe, bool facingLeft) {
    const float f = facingLeft ? -1.0f : 1.0f;
    const float length = size;
    const float height = size * rng.Range(0.35f, 0.6f);
    // Starts inside the body at 0.85 of its half-length, spreads to two points at 1.35, and is
    // notched back to 1.2 between them.
    const Vec2 tail[] = {center + Vec2{-f * length * 0.85f, 0.0f}, center + Vec2{-f * length * 1.35f, -height * 0.8f},
                         center + Vec2{-f * length * 1.2f, 0.0f}, center + Vec2{-f * length * 1.35f, height * 0.8f}};
    painter.Polygon(tail, Paint::Linear(tail[0], stripe, tail[1], Darken(stripe, 0.3f)));
    const Vec2 fin[] = {center + Vec2{-f * length * 0.3f, -height * 0.8f}, center + Vec2{-f * length * 0.05f, -height * 1.45f},
                        center + Vec2{f * length * 0.35f, -height * 0.75f}};
    painter.Polygon(fin, Paint::Solid(Darken(stripe, 0.15f)));
    const bool spotted = rng.Chance(0.35f);
    const Paint skin = spotted ? Paint::Radial(center - Vec2{0.0f, height * 0.4f}, length, Lighten(body, 0.3f), Darken(body, 0.3f))
                               : Paint::Stripes(center, rng.Range(-0.3f, 0.3f), size * rng.Range(0.25f, 0.5f), body, stripe, 0.4f);
    painter.Ellipse(center, length, height, 0.0f, skin.Textured(0.1f, 60.0f));
    if (spotted) {
        for (int i = 0; i < 7; ++i) {
            // The farthest corner of this range, (0.6, 0.5), is at about 0.78 of the way to the
            // outline, so spot centers stay on the body.
            const Vec2 spot = center + Vec2{rng.Range(-0.6f, 0.5f) * length, rng.Range(-0.5f, 0.5f) * height};
            painter.Circle(spot, size * rng.Range(0.06f, 0.12f), Paint::Solid(stripe));
        }
    }
    const Vec2 eye = center + Vec2{f * length * 0.55f, -height * 0.2f};
    painter.Circle(eye, size * 0.12f, Paint::Solid(Color{0.97f, 0.97f, 0.95f}));
    // Shifted forward so the fish looks ahead. 0.03 + 0.065 = 0.095 of size is less than the 0.12
    // of the white, so the pupil stays inside it.
    painter.Circle(eye + Vec2{f * size * 0.03f, 0.0f}, size * 0.065f, Paint::Solid(Color{0.05f, 0.05f, 0.08f}));
    const Vec2 mouth[] = {center + Vec2{f * length * 0.85f, height * 0.1f}, center + Vec2{f * length * 0.98f, height * 0.18f}};
    painter.Line(mouth[0], mouth[1], size * 0.03f, Paint::Solid(Darken(body, 0.5f)));
}

void Weed(Painter& painter, Rng& rng, Vec2 foot, float height, Color color) {
    std::vector<Vec2> path;
    const float sway = rng.Range(0.01f, 0.04f);
    const float phase = rng.Range(0.0f, 6.28f);
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        // The factor t keeps the root still and lets the swing grow toward the tip, to at most
        // twice sway: 0.04 allows 0.08 there.
        path.push_back({foot.x + sway * std::sin(phase + t * 9.0f) * t * 2.0f, foot.y - height * t});
    }
    painter.Stroke(path, height * 0.09f, height * 0.015f, Paint::Linear(foot, Darken(color, 0.4f), foot - Vec2{0.0f, height}, Lighten(color, 0.3f)));
}

// Draws one limb, then calls itself from its end with shorter, thinner limbs until depth is 0,
// where a pale knob closes the tip. depth must not start below zero, as the recursion stops at
// exactly 0. A depth of 3 with two or three branches a time gives between 15 and 40 limbs, so each
// extra level can nearly triple the work.
void Coral(Painter& painter, Rng& rng, Vec2 from, float angle, float length, float width, Color color, int depth) {
    const Vec2 to = from + Polar(angle, length);
    painter.Line(from, to, width, Paint::Linear(from, Darken(color, 0.2f), to, Lighten(color, 0.25f)));
    if (depth == 0) {
        painter.Circle(to, width * 0.7f, Paint::Solid(Lighten(color, 0.4f)));
        return;
    }
    const int branches = rng.Int(2, 3);
    for (int i = 0; i < branches; ++i) {
        Coral(painter, rng, to, angle + rng.Range(-0.7f, 0.7f), length * rng.Range(0.6f, 0.85f), width * 0.7f, color, depth - 1);
    }
}

}  // namespace

void UnderwaterScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 6);
    const float waterHue = rng.Range(0.38f, 0.72f);
    const Color surface = FromHsv(waterHue - 0.03f, rng.Range(0.35f, 0.7f), rng.Range(0.8f, 1.0f));
    const Color deep = FromHsv(waterHue + rng.Range(0.0f, 0.1f), 0.85f, rng.Range(0.15f, 0.4f));
    painter.Fill(Paint::Linear({rng.Range(0.0f, 1.0f), 0.0f}, surface, {0.5f, 1.0f}, deep).Textured(0.08f, 3.0f, {rng.Unit(), rng.Unit()}));

    const int rays = rng.Int(3, 7);
    for (int i = 0; i < rays; ++i) {
        const float x = rng.Range(-0.1f, 1.0f);
        const float spread = rng.Range(0.04f, 0.12f);
        const float lean = rng.Range(-0.2f, 0.2f);
        // Four times as wide at the bottom as at the top, and moved sideways by lean. It starts
        // just above the picture so that no upper edge shows.
        const Vec2 ray[] = {{x, -0.01f}, {x + spread * 0.4f, -0.01f}, {x + lean + spread * 1.6f, 1.0f}, {x + lean, 1.0f}};
        painter.Polygon(ray, Paint::Linear({x, 0.0f}, Color{1.0f, 1.0f, 0.95f}, {x, 1.0f}, surface), rng.Range(0.06f, 0.14f));
    }

    const float floor = rng.Range(0.72f, 0.9f);
    if (rng.Chance(0.6f)) {
        // A rocky outcrop rising from one side.
        const bool left = rng.Chance(0.5f);
        const float reach = rng.Range(0.2f, 0.45f);
        const float top = rng.Range(0.3f, 0.6f);
        std::vector<Vec2> rock;
        for (int i = 0; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            const float x = reach * t;
            // The square makes the slope gentle near the side and steep toward its end. With top
            // at 0.4, halfway out gives 0.4 + 0.6 * 0.25 = 0.55 before the jitter.
            const float y = top + (1.0f - top) * t * t + rng.Range(-0.03f, 0.03f);
            rock.push_back({left ? x : 1.0f - x, std::min(y, 1.0f)});
        }
        // These two corners close the outline beyond the picture's side and bottom, so no gap
        // shows there.
        rock.push_back({left ? -0.02f : 1.02f, 1.02f});
        rock.push_back({left ? -0.02f : 1.02f, top});
        // Mixing in the deep water color makes the rock look farther away.
        const Color stone = Mix(FromHsv(rng.Range(0.0f, 1.0f), 0.3f, 0.35f), deep, 0.4f);
        painter.Polygon(rock, Paint::Linear({left ? 0.0f : 1.0f, top}, Lighten(stone, 0.25f), {left ? reach : 1.0f - reach, 1.0f}, Darken(stone, 0.3f))
                                  .Textured(0.3f, 30.0f, {rng.Unit(), rng.Unit()}));
    }
    const SceneKit::Ridge sand = SceneKit::Ridge::Random(rng, floor, 0.02f);
    const Color sandColor = FromHsv(rng.Range(0.08f, 0.13f), rng.Range(0.3f, 0.5f), 0.85f);
    painter.Polygon(SceneKit::RidgeOutline(sand, 48),
                    Paint::Linear({0.0f, floor - 0.04f}, sandColor, {0.0f, 1.0f}, Darken(sandColor, 0.4f)).Textured(0.2f, 50.0f, {rng.Unit(), rng.Unit()}));
    for (int i = rng.Int(10, 30); i > 0; --i) {
        const float x = rng.Unit();
        // Measured from the sand line at this x, so a pebble lies on the sand and not in the water
        // above a dip.
        const float y = sand.Height(x) + rng.Range(0.01f, 1.0f - sand.Height(x));
        const float r = rng.Range(0.004f, 0.014f);
        const Color stone = FromHsv(rng.Range(0.0f, 0.15f), rng.Range(0.05f, 0.3f), rng.Range(0.4f, 0.8f));
        painter.Ellipse({x, y}, r * 1.4f, r, rng.Range(-0.4f, 0.4f), Paint::Radial({x - r * 0.4f, y - r * 0.5f}, r * 1.6f, Lighten(stone, 0.3f), stone));
    }
    if (rng.Chance(0.5f)) {
        const Vec2 c{rng.Range(0.1f, 0.9f), floor + 0.05f};
        std::vector<Vec2> star;
        const float r = rng.Range(0.03f, 0.05f);
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, the first straight up, switching between the full and
            // the 0.45 radius to form five arms.
            star.push_back(c + Polar(static_cast<float>(i) * 0.6283f - 1.5708f, (i % 2 == 0) ? r : r * 0.45f));
        }
        painter.Polygon(star, Paint::Radial(c, r, FromHsv(0.05f, 0.5f, 1.0f), FromHsv(0.02f, 0.85f, 0.8f)).Textured(0.3f, 90.0f));
    }

    for (int i = rng.Int(4, 10); i > 0; --i) {
        const float x = rng.Unit();
        // The root is sunk 0.02 below the sand line so that it doesn't float.
        Weed(painter, rng, {x, sand.Height(x) + 0.02f}, rng.Range(0.15f, 0.45f), FromHsv(rng.Range(0.22f, 0.4f), 0.7f, 0.7f));
    }
    for (int i = rng.Int(1, 3); i > 0; --i) {
        const float x = rng.Range(0.05f, 0.95f);
        const Color coral = FromHsv(rng.Chance(0.5f) ? rng.Range(0.93f, 1.05f) : rng.Range(0.75f, 0.85f), 0.6f, 0.95f);
        for (int k = 0; k < 3; ++k) {
            // Three stalks start close together around x and lean up to 0.5 radians from straight
            // up, which makes one bushy clump. Their shared foot height is taken at x, and the
            // 0.02 of depth takes up small differences in the sand between them.
            Coral(painter, rng, {x + rng.Range(-0.02f, 0.02f), sand.Height(x) + 0.02f}, -1.5708f + rng.Range(-0.5f, 0.5f), rng.Range(0.05f, 0.09f), 0.012f, coral, 3);
        }
    }

    const int fish = rng.Int(3, 8);
    for (int i = 0; i < fish; ++i) {
        const Color body = palette[i];
        const Color stripe = rng.Chance(0.5f) ? Darken(palette[i + 3], 0.2f) : Color{0.97f, 0.97f, 0.95f};
        // The lower limit keeps fish centers 0.08 above the floor's base height. floor is at least
        // 0.72, so the range can't turn around.
        Fish(painter, rng, {rng.Range(0.1f, 0.9f), rng.Range(0.1f, floor - 0.08f)}, rng.Range(0.04f, 0.11f), body, stripe, rng.Chance(0.5f));
    }
    for (int i = rng.Int(10, 30); i > 0; --i) {
        const Vec2 c{rng.Unit(), rng.Range(0.0f, floor)};
        const float r = rng.Range(0.004f, 0.016f);
        painter.Ring(c, r, r * 0.25f, Paint::Solid(Lighten(surface, 0.6f)), 0.8f);
        // A glint toward the upper left. Its far edge is about 0.75 r from the center, so it stays
        // inside the ring.
        painter.Circle(c - Vec2{r * 0.35f, r * 0.35f}, r * 0.25f, Paint::Solid(Color{1.0f, 1.0f, 1.0f}), 0.8f);
    }
    painter.Texture(0.06f, 6.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.2f, 0.4f));
}

}  // namespace jigsaw::content
