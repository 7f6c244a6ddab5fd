/*
 * Paints a skyline from back to front: sky, stars, moon and clouds, then pale towers, nearer
 * buildings and the river. The order matters, because later shapes cover earlier ones and the
 * reflection copies what is already on the image. One random generator runs through all the steps,
 * so adding or removing a draw changes everything that follows. The waterline chosen early on is
 * the ground for both rows of buildings.
 */
#include "scenes/CityScene.h"

#include "paint/Palette.h"
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::content {

namespace {

// Lays a grid of cells over a wall, each 1.4 times as high as wide, and keeps at least one row and
// column even on tiny walls. For a wall 0.1 wide with cells of 0.015, six columns fit and marginX
// is 0.005 on each side.
void Windows(Painter& painter, Rng& rng, Vec2 topLeft, Vec2 bottomRight, float litShare, Color lit, Color dark) {
    const float cell = rng.Range(0.012f, 0.02f);
    const int columns = std::max(1, static_cast<int>((bottomRight.x - topLeft.x - cell * 0.5f) / cell));
    const int rows = std::max(1, static_cast<int>((bottomRight.y - topLeft.y - cell) / (cell * 1.4f)));
    const float marginX = (bottomRight.x - topLeft.x - static_cast<float>(columns) * cell) * 0.5f;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // An inset of 0.2 cells with a pane 0.6 wide centres the window in its column.
            const Vec2 a{topLeft.x + marginX + static_cast<float>(column) * cell + cell * 0.2f, topLeft.y + cell + static_cast<float>(row) * cell * 1.4f};
            const Vec2 b{a.x + cell * 0.6f, a.y + cell * 0.8f};
            const bool on = rng.Chance(litShare);
            const Color c = on ? Mix(lit, FromHsv(0.08f, 0.8f, 1.0f), rng.Unit() * 0.5f) : Mix(dark, Color{0.3f, 0.35f, 0.45f}, rng.Unit() * 0.4f);
            painter.Rect(a, b, Paint::Linear(a, Lighten(c, 0.2f), b, c));
        }
    }
}

// Draws the wall, one of five roof choices including a bare one, and the windows last so that they
// lie on top. Since y grows downwards, roofs subtract from top.
void Building(Painter& painter, Rng& rng, float left, float width, float top, float ground, Color wall, bool night) {
    const Vec2 a{left, top};
    const Vec2 b{left + width, ground};
    painter.Rect(a, b, Paint::Linear(a, Lighten(wall, 0.15f), {b.x, a.y}, Darken(wall, 0.35f)).Textured(0.1f, 40.0f, {left * 3.0f, top}));
    switch (rng.Int(0, 4)) {
        case 0: {
            const Vec2 roof[] = {{left - width * 0.05f, top}, {left + width * 0.5f, top - width * rng.Range(0.4f, 1.0f)}, {left + width * 1.05f, top}};
            painter.Polygon(roof, Paint::Solid(Darken(wall, 0.3f)));
            break;
        }
        case 1:
            // Centred on the top edge, so the upper half shows as a dome and the lower half
            // overlaps the wall.
            painter.Ellipse({left + width * 0.5f, top}, width * 0.45f, width * 0.35f, 0.0f,
                            Paint::Radial({left + width * 0.35f, top - width * 0.2f}, width * 0.5f, Lighten(wall, 0.4f), Darken(wall, 0.2f)));
            break;
        case 2: {
            const float mast = width * rng.Range(0.6f, 1.6f);
            painter.Line({left + width * 0.5f, top}, {left + width * 0.5f, top - mast}, width * 0.06f, Paint::Solid(Darken(wall, 0.4f)));
            painter.SoftCircle({left + width * 0.5f, top - mast}, width * 0.25f, Color{1.0f, 0.2f, 0.15f}, 0.8f);
            break;
        }
        case 3:
            // Each box reaches slightly into the one beneath it, which hides antialiased seams
            // between them.
            painter.Rect({left + width * 0.15f, top - width * 0.3f}, {left + width * 0.85f, top + 0.002f}, Paint::Solid(Darken(wall, 0.15f)));
            painter.Rect({left + width * 0.3f, top - width * 0.55f}, {left + width * 0.7f, top - width * 0.29f}, Paint::Solid(Darken(wall, 0.25f)));
            break;
        default:
            break;
    }
    Windows(painter, rng, a, b, night ? rng.Range(0.3f, 0.7f) : rng.Range(0.05f, 0.2f), FromHsv(rng.Range(0.1f, 0.16f), 0.6f, 1.0f), Darken(wall, 0.5f));
}

}  // namespace

void CityScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 6);
    const bool night = rng.Chance(0.6f);
    const float hue = rng.Range(-0.06f, 0.06f);
    const Color skyTop = night ? FromHsv(0.66f + hue, 0.8f, rng.Range(0.24f, 0.34f)) : FromHsv(0.62f + hue, 0.7f, 0.5f);
    const Color skyLow = night ? FromHsv(0.78f + hue, 0.5f, 0.45f) : FromHsv(0.05f + hue, 0.8f, 1.0f);
    const float water = rng.Range(0.66f, 0.8f);
    painter.Fill(Paint::Linear({0.0f, 0.0f}, skyTop, {rng.Range(-0.3f, 0.3f), water}, skyLow).Textured(night ? 0.2f : 0.05f, 3.0f, {rng.Unit(), rng.Unit()}));
    if (night) {
        SceneKit::MilkyWay(painter, rng, water * 0.6f);
    }

    const int stars = night ? rng.Int(150, 300) : 0;
    for (int i = 0; i < stars; ++i) {
        // Keeps stars in the upper 70 percent of the sky, clear of the waterline.
        painter.Circle({rng.Unit(), rng.Unit() * water * 0.7f}, rng.Range(0.0008f, 0.0022f), Paint::Solid(Color{1.0f, 1.0f, 0.92f}), rng.Range(0.3f, 1.0f));
    }
    const Vec2 moon{rng.Range(0.1f, 0.9f), rng.Range(0.08f, 0.3f)};
    const float moonRadius = rng.Range(0.035f, 0.07f);
    const Color moonColor = night ? FromHsv(0.13f, 0.15f, 1.0f) : FromHsv(0.09f, 0.6f, 1.0f);
    // The glow goes first so that the disc stays crisp on top of it.
    painter.SoftCircle(moon, moonRadius * 4.0f, moonColor, 0.4f);
    painter.Circle(moon, moonRadius, Paint::Radial(moon - Vec2{moonRadius * 0.3f, moonRadius * 0.3f}, moonRadius * 1.4f, Lighten(moonColor, 0.5f), Darken(moonColor, 0.1f)));
    if (night) {
        for (int i = 0; i < 4; ++i) {
            // A spot lies at most 0.6 radii out and is at most 0.25 radii wide, so it reaches 0.85
            // and stays within the disc.
            painter.Circle(moon + Polar(rng.Range(0.0f, 6.28f), moonRadius * rng.Range(0.1f, 0.6f)), moonRadius * rng.Range(0.1f, 0.25f),
                           Paint::Solid(Darken(moonColor, 0.15f)), 0.6f);
        }
    }
    for (int i = rng.Int(0, 3); i > 0; --i) {
        // The waterline is at least 0.66, so the upper limit is at least 0.31 and the range is
        // never reversed.
        SceneKit::Cloud(painter, rng, {rng.Unit(), rng.Range(0.1f, water - 0.35f)}, rng.Range(0.06f, 0.12f), Mix(skyLow, skyTop, 0.5f));
    }

    // Distant towers first, paler and hazier.
    const Color haze = Mix(FromHsv(palette.BaseHue(), 0.3f, 0.35f), skyLow, 0.4f);
    for (float x = -0.02f; x < 1.0f;) {
        const float width = rng.Range(0.03f, 0.08f);
        const float top = water - rng.Range(0.08f, 0.3f);
        // The extra 0.003 of width overlaps the next tower, so no sky shows through the joint.
        painter.Rect({x, top}, {x + width + 0.003f, water}, Paint::Linear({x, top}, Lighten(haze, 0.1f), {x, water}, haze));
        Windows(painter, rng, {x, top}, {x + width, water}, night ? 0.25f : 0.05f, FromHsv(0.12f, 0.4f, 0.85f), Darken(haze, 0.2f));
        x += width;
    }
    for (float x = rng.Range(-0.05f, 0.0f); x < 1.0f;) {
        const float width = rng.Range(0.06f, 0.15f);
        const float top = water - rng.Range(0.12f, 0.5f);
        const Color wall = Mix(Darken(palette.Any(rng), night ? 0.55f : 0.3f), Color{0.35f, 0.35f, 0.4f}, 0.3f);
        Building(painter, rng, x, width, top, water, wall, night);
        // The gap may be slightly negative, making buildings overlap, but the width is at least
        // 0.06, so x still advances by 0.05 or more and the loop ends.
        x += width + rng.Range(-0.01f, 0.03f);
    }

    // The river: the skyline mirrored, rippled and darkened, with glints on top.
    painter.Rect({-0.01f, water}, {1.01f, 1.01f}, Paint::Linear({0.0f, water}, Darken(skyLow, 0.3f), {0.0f, 1.0f}, Darken(skyTop, 0.5f)));
    painter.Reflect(water, 1.0f, Color{0.75f, 0.8f, 0.95f}, 0.6f, rng.Range(0.004f, 0.01f), rng.Range(150.0f, 300.0f));
    const int glints = rng.Int(30, 80);
    for (int i = 0; i < glints; ++i) {
        const float y = water + (1.0f - water) * rng.Unit();
        const float x = rng.Unit();
        // Glints lengthen towards the viewer: with water at 0.7, the factor grows from 0.5 at the
        // waterline to 1.4 at the bottom.
        const float length = rng.Range(0.01f, 0.06f) * (0.5f + (y - water) * 3.0f);
        painter.Line({x, y}, {x + length, y}, 0.002f + 0.004f * (y - water), Paint::Solid(Lighten(moonColor, 0.3f)), rng.Range(0.2f, 0.6f));
    }
    // Applied after all shapes, so the mottling and the darkened edges cover sky, city and river
    // alike.
    painter.Texture(0.05f, 6.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.15f, 0.3f));
}

}  // namespace jigsaw::content
