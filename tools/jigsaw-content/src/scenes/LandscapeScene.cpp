/*
 * Paints a countryside from the sky forwards, each nearer layer covering the lower part of what
 * lies behind it. PickSky settles the time of day first, and its colours and night flag then steer
 * the stars, moon, birds, clouds, haze and house windows. The hills are kept as ridges, because
 * trees, houses, the path and the flowers ask them for the ground height at a given x. The order
 * of painting is what creates the depth, so steps can't be swapped freely.
 */
#include "scenes/LandscapeScene.h"

#include "paint/Palette.h"
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::content {

namespace {

// Colours for one time of day. The horizon colour is reused to tint clouds, mountains and rivers
// so that they match the sky.
struct Sky {
    Color top;
    Color horizon;
    Color sun;
    // Only the night case of PickSky sets this; the other cases leave out the fourth value and
    // depend on the default.
    bool night = false;
};

Sky PickSky(Rng& rng) {
    // Moves both sky hues together by the same small amount, so their contrast survives. The sun
    // hue is left fixed.
    const float shift = rng.Range(-0.05f, 0.05f);
    switch (rng.Int(0, 3)) {
        case 0: return {FromHsv(0.58f + shift, 0.75f, 0.85f), FromHsv(0.55f + shift, 0.25f, 1.0f), FromHsv(0.14f, 0.3f, 1.0f)};
        case 1: return {FromHsv(0.72f + shift, 0.6f, 0.55f), FromHsv(0.06f + shift, 0.75f, 1.0f), FromHsv(0.1f, 0.7f, 1.0f)};
        case 2: return {FromHsv(0.66f + shift, 0.7f, 0.18f), FromHsv(0.75f + shift, 0.45f, 0.5f), FromHsv(0.15f, 0.1f, 0.95f), true};
        default: return {FromHsv(0.52f + shift, 0.5f, 0.9f), FromHsv(0.95f + shift, 0.25f, 1.0f), FromHsv(0.12f, 0.5f, 1.0f)};
    }
}

// foot is the middle of the base line. Parts are painted from back to front: wall, chimney and
// smoke, roof, windows, door. The wall reaches slightly below foot so that no gap opens on sloping
// ground.
void House(Painter& painter, Rng& rng, Vec2 foot, float size, const Palette& palette, bool lit) {
    const float w = size * rng.Range(0.9f, 1.4f);
    const float h = size * rng.Range(0.6f, 0.9f);
    const Color wall = Lighten(palette.Any(rng), 0.35f);
    const Color roof = Darken(palette.Any(rng), 0.35f);
    const Vec2 topLeft{foot.x - w * 0.5f, foot.y - h};
    painter.Rect(topLeft, {foot.x + w * 0.5f, foot.y + size * 0.05f},
                 Paint::Linear(topLeft, wall, {foot.x + w * 0.5f, foot.y}, Darken(wall, 0.3f)).Textured(0.08f, 60.0f));
    // The chimney must come before the roof, whose slope then hides its lower end.
    if (rng.Chance(0.6f)) {
        const float cx = foot.x + w * rng.Range(0.1f, 0.3f);
        painter.Rect({cx, topLeft.y - h * 0.55f}, {cx + w * 0.1f, topLeft.y}, Paint::Solid(Darken(roof, 0.2f)));
        for (int i = 0; i < 4; ++i) {
            // Each puff is higher, further right and larger than the last: from 0.7 h above the
            // wall and radius 0.06 w up to 1.6 h and 0.15 w.
            painter.SoftCircle({cx + w * 0.05f + static_cast<float>(i) * w * 0.06f, topLeft.y - h * (0.7f + 0.3f * static_cast<float>(i))},
                               w * (0.06f + 0.03f * static_cast<float>(i)), Color{0.85f, 0.85f, 0.88f}, 0.5f);
        }
    }
    const float overhang = w * 0.12f;
    const Vec2 roofShape[] = {{topLeft.x - overhang, topLeft.y + size * 0.02f},
                              {foot.x, topLeft.y - h * rng.Range(0.55f, 0.85f)},
                              {foot.x + w * 0.5f + overhang, topLeft.y + size * 0.02f}};
    painter.Polygon(roofShape, Paint::Stripes(topLeft, 1.5708f, size * 0.12f, roof, Darken(roof, 0.3f), 0.5f));
    const Color glass = lit ? FromHsv(0.12f, 0.6f, 1.0f) : FromHsv(0.58f, 0.35f, 0.9f);
    const int windows = rng.Int(1, 3);
    for (int i = 0; i < windows; ++i) {
        // Centres each window in an equal share of the wall; subtracting 0.09 size, half the
        // window width, gives the left edge. Even three windows on the narrowest wall have shares
        // of 0.3 size for a width of 0.18, so they can't overlap.
        const float wx = topLeft.x + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(windows) - size * 0.09f;
        const Vec2 a{wx, topLeft.y + h * 0.2f};
        const Vec2 b{wx + size * 0.18f, topLeft.y + h * 0.5f};
        painter.Rect(a, b, Paint::Linear(a, Lighten(glass, 0.4f), b, Darken(glass, 0.2f)));
        painter.Line({(a.x + b.x) * 0.5f, a.y}, {(a.x + b.x) * 0.5f, b.y}, size * 0.025f, Paint::Solid(Color{0.95f, 0.95f, 0.92f}));
        painter.Line({a.x, (a.y + b.y) * 0.5f}, {b.x, (a.y + b.y) * 0.5f}, size * 0.025f, Paint::Solid(Color{0.95f, 0.95f, 0.92f}));
    }
    // The door stays on the wall: its right edge is at most about 0.33 w from the middle, and the
    // wall ends at 0.5 w. Its top is at 0.45 h, below the windows, which end at 0.5 h above the
    // foot.
    const float doorX = foot.x + w * rng.Range(-0.3f, 0.15f);
    painter.Rect({doorX, foot.y - h * 0.45f}, {doorX + size * 0.16f, foot.y + size * 0.04f}, Paint::Solid(Darken(roof, 0.1f)).Textured(0.2f, 80.0f));
}

void Flowers(Painter& painter, Rng& rng, const SceneKit::Ridge& ground, const Palette& palette, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = rng.Unit();
        const float top = ground.Height(x);
        // The square root pushes flowers towards the bottom edge, where the ground is nearest.
        // With top = 0.8 and a draw of 0.25, y becomes 0.9.
        const float y = top + (1.0f - top) * std::sqrt(rng.Unit());
        // Size grows with nearness, from 0.004 at the ridge to 0.016 at the bottom edge; the
        // example above gives 0.01. The lower limit of 0.05 prevents division by zero when the
        // ridge touches the bottom.
        const float r = 0.004f + 0.012f * (y - top) / std::max(1.0f - top, 0.05f);
        const Color petal = Lighten(palette.Any(rng), rng.Range(0.0f, 0.4f));
        painter.Line({x, y}, {x + rng.Range(-0.01f, 0.01f), y + r * 3.0f}, r * 0.4f, Paint::Solid(FromHsv(0.3f, 0.7f, 0.4f)));
        for (int k = 0; k < 5; ++k) {
            painter.Circle(Vec2{x, y} + Polar(static_cast<float>(k) * 1.2566f, r * 0.7f), r * 0.55f, Paint::Solid(petal));
        }
        painter.Circle({x, y}, r * 0.4f, Paint::Solid(FromHsv(0.13f, 0.9f, 0.95f)));
    }
}

}  // namespace

void LandscapeScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 6);
    const Sky sky = PickSky(rng);
    // Several ranges below end at horizon minus up to 0.15. The bird flock is the tightest,
    // starting at 0.1, so a horizon of 0.25 or less would turn its range upside down.
    const float horizon = rng.Range(0.42f, 0.62f);

    painter.Fill(Paint::Linear({0.0f, 0.0f}, sky.top, {rng.Range(-0.2f, 0.2f), horizon}, sky.horizon)
                     .Textured(sky.night ? 0.15f : 0.05f, 2.0f, {rng.Unit(), rng.Unit()}));
    if (sky.night) {
        SceneKit::MilkyWay(painter, rng, horizon);
        const int stars = rng.Int(60, 140);
        for (int i = 0; i < stars; ++i) {
            const Vec2 c{rng.Unit(), rng.Unit() * horizon};
            painter.Circle(c, rng.Range(0.0008f, 0.0025f), Paint::Solid(Color{1.0f, 1.0f, 0.9f}), rng.Range(0.4f, 1.0f));
        }
    }

    const Vec2 sun{rng.Range(0.12f, 0.88f), rng.Range(0.08f, horizon - 0.12f)};
    const float sunRadius = rng.Range(0.04f, 0.08f);
    // The glow goes first so that the sharp disc or crescent sits on top of it.
    painter.SoftCircle(sun, sunRadius * rng.Range(3.0f, 5.0f), sky.sun, 0.55f);
    const Paint disc = Paint::Radial(sun - Vec2{sunRadius * 0.3f, sunRadius * 0.3f}, sunRadius * 1.3f, Lighten(sky.sun, 0.6f), sky.sun);
    if (sky.night) {
        // A crescent facing left or right.
        const auto crescent = SceneKit::CrescentOutline(sun, sunRadius, rng.Chance(0.5f) ? 0.0f : 3.14159f, rng.Range(-0.3f, 0.6f));
        painter.Polygon(crescent, disc);
    } else {
        painter.Circle(sun, sunRadius, disc);
    }

    const int clouds = rng.Int(1, 5);
    for (int i = 0; i < clouds; ++i) {
        SceneKit::Cloud(painter, rng, {rng.Range(0.05f, 0.95f), rng.Range(0.06f, horizon - 0.1f)}, rng.Range(0.06f, 0.16f), sky.horizon);
    }
    const int birds = sky.night ? 0 : rng.Int(0, 6);
    const Vec2 flock{rng.Range(0.15f, 0.85f), rng.Range(0.1f, horizon - 0.15f)};
    for (int i = 0; i < birds; ++i) {
        SceneKit::Bird(painter, flock + Vec2{rng.Range(-0.12f, 0.12f), rng.Range(-0.06f, 0.06f)}, rng.Range(0.012f, 0.025f), Color{0.15f, 0.15f, 0.2f});
    }

    // Far mountains, hazy with the sky colour.
    const Color haze = Mix(FromHsv(palette.BaseHue() + 0.55f, 0.35f, 0.55f), sky.horizon, 0.45f);
    // The foot of the mountains lies a little below the horizon, where the hills painted next
    // cover most of it.
    const auto mountains = SceneKit::JaggedOutline(rng, horizon + 0.02f, rng.Range(0.12f, 0.25f), rng.Int(3, 6));
    painter.Polygon(mountains, Paint::Linear({0.0f, horizon - 0.2f}, Lighten(haze, 0.35f), {0.0f, horizon + 0.05f}, haze).Textured(0.12f, 12.0f, {rng.Unit(), rng.Unit()}));

    // Hills from far to near, each greener, darker and bigger.
    const float seasonHue = rng.Chance(0.25f) ? rng.Range(0.04f, 0.12f) : rng.Range(0.2f, 0.36f);
    const int layers = 3;
    // Kept for the whole loop and beyond: the path looks back at the middle ridge, and the flowers
    // need the front one.
    SceneKit::Ridge ridges[layers];
    for (int layer = 0; layer < layers; ++layer) {
        const float t = static_cast<float>(layer) / (layers - 1);
        // Bases step down the picture and grow rougher. With horizon 0.5 they are 0.55, 0.66 and
        // 0.77.
        ridges[layer] = SceneKit::Ridge::Random(rng, horizon + 0.05f + t * (0.9f - horizon) * 0.55f, 0.02f + 0.03f * t);
        const Color grass = FromHsv(seasonHue + rng.Range(-0.04f, 0.04f), 0.5f + 0.3f * t, 0.75f - 0.25f * t);
        const float top = ridges[layer].base - 0.06f;
        Paint fill = Paint::Linear({0.0f, top}, Lighten(grass, 0.2f), {0.0f, 1.0f}, Darken(grass, 0.5f));
        // Half of the hills swap the plain gradient for stripes, which look like ploughed fields.
        if (rng.Chance(0.5f)) {
            fill = Paint::Stripes({rng.Unit(), top}, rng.Range(-0.8f, 0.8f), rng.Range(0.05f, 0.12f), Lighten(grass, 0.15f),
                                  Darken(FromHsv(seasonHue + 0.05f, 0.55f, 0.7f), 0.2f), 0.6f);
        }
        painter.Polygon(SceneKit::RidgeOutline(ridges[layer], 64), fill.Textured(0.18f, 10.0f + 6.0f * t, {rng.Unit(), rng.Unit()}));

        // Runs after the front hill is filled, which would otherwise hide the path, and before
        // that hill's trees, so they can stand in front of it.
        if (layer == layers - 1 && rng.Chance(0.6f)) {
            // A winding path or river climbing from the bottom edge towards the hill.
            const bool river = rng.Chance(0.5f);
            const Color pathColor = river ? Mix(FromHsv(0.57f, 0.6f, 0.85f), sky.horizon, 0.3f) : FromHsv(0.1f, 0.35f, 0.8f);
            std::vector<Vec2> path;
            const float startX = rng.Range(0.2f, 0.8f);
            const float bend = rng.Range(-0.25f, 0.25f);
            for (int i = 0; i <= 20; ++i) {
                const float s = static_cast<float>(i) / 20.0f;
                const float y = ridges[1].Height(startX) + 0.01f + s * (1.05f - ridges[1].Height(startX));
                // Multiplying by s keeps the far end fixed at startX and lets the curves widen
                // towards the viewer, as does the stroke, from 0.01 to at least 0.12.
                path.push_back({startX + bend * std::sin(s * 5.0f) * s, y});
            }
            painter.Stroke(path, 0.01f, rng.Range(0.12f, 0.22f), Paint::Linear({0.0f, horizon}, Lighten(pathColor, 0.2f), {0.0f, 1.0f}, pathColor).Textured(0.15f, 30.0f));
        }

        const int trees = rng.Int(2, 6) + layer;
        // Chosen once per layer, so a hill carries either pines or round trees, never a mixture.
        const bool pines = rng.Chance(0.4f);
        for (int i = 0; i < trees; ++i) {
            const float x = rng.Unit();
            // The foot is sunk 0.01 to 0.03 below the crest so that trunks stand in the hill
            // instead of balancing on its outline.
            const Vec2 foot{x, ridges[layer].Height(x) + 0.01f + 0.02f * t};
            const float size = (0.05f + 0.07f * t) * rng.Range(0.7f, 1.3f);
            const Color leaves = FromHsv(seasonHue + rng.Range(-0.06f, 0.06f), 0.65f, 0.55f);
            if (pines) {
                SceneKit::PineTree(painter, rng, foot, size * 1.3f, Darken(leaves, 0.2f));
            } else {
                SceneKit::RoundTree(painter, rng, foot, size, leaves);
            }
        }
        // Houses go on the middle hill only, after its trees. The front hill is painted in the
        // next round and covers whatever reaches down behind it.
        if (layer == 1) {
            const int houses = rng.Int(1, 3);
            for (int i = 0; i < houses; ++i) {
                const float x = rng.Range(0.1f, 0.9f);
                House(painter, rng, {x, ridges[layer].Height(x) + 0.03f}, rng.Range(0.06f, 0.1f), palette, sky.night);
            }
        }
    }

    Flowers(painter, rng, ridges[layers - 1], palette, rng.Int(20, 60));
    painter.Texture(0.06f, 5.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.15f, 0.35f));
}

}  // namespace jigsaw::content
