/*
 * Paints a space picture from back to front: a dark gradient, nebula clouds added to it, stars,
 * sometimes a comet, then one to three planets, with grain and a vignette last. Later layers cover
 * earlier ones, so the order of the calls decides what hides what. Random choices come from the
 * one generator passed in, so adding or moving a draw also changes what is picked after it.
 */
#include "scenes/SpaceScene.h"

#include "paint/NoiseField.h"
#include "paint/Palette.h"
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jigsaw::content {

namespace {

constexpr float kPi = 3.14159265f;

// Traces 33 points over half a turn, then rotates them by tilt around center. y grows downward, so
// before tilting the front half (0 to pi) is the lower one and the back half the upper one.
std::vector<Vec2> HalfEllipse(Vec2 center, float rx, float ry, float tilt, bool front) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 32; ++i) {
        const float a = (front ? 0.0f : kPi) + kPi * static_cast<float>(i) / 32.0f;
        const Vec2 local{std::cos(a) * rx, std::sin(a) * ry};
        points.push_back(center + Vec2{local.x * std::cos(tilt) - local.y * std::sin(tilt), local.x * std::sin(tilt) + local.y * std::cos(tilt)});
    }
    return points;
}

// A ring is split around the disc: its back half is painted before the planet and its front half
// last, so it seems to circle it. The night side is painted after the surface so that it darkens
// craters and continents too.
void Planet(Painter& painter, Rng& rng, Vec2 c, float r, const Palette& palette, float lightAngle) {
    const Color a = palette.Any(rng);
    const Color b = palette.Any(rng);
    const int kind = rng.Int(0, 2);
    const bool ringed = kind == 0 && rng.Chance(0.6f);
    const float tilt = rng.Range(-0.5f, 0.5f);
    const Paint ringPaint = Paint::Stripes(c, tilt, r * 0.2f, Lighten(b, 0.3f), Darken(a, 0.2f), 0.6f);
    if (ringed) {
        painter.Stroke(HalfEllipse(c, r * 1.9f, r * 0.45f, tilt, false), r * 0.2f, r * 0.2f, ringPaint, 0.85f);
    }
    switch (kind) {
        case 0:  // Gas giant: soft bands.
            painter.Circle(c, r, Paint::Stripes(c, tilt + kPi * 0.5f, r * rng.Range(0.25f, 0.5f), a, b, 0.9f).Textured(0.15f, 30.0f, c));
            break;
        case 1:  // Rock: cratered.
            painter.Circle(c, r, Paint::Radial(c, r, Lighten(a, 0.2f), Darken(a, 0.2f)).Textured(0.25f, 25.0f, c));
            for (int i = rng.Int(5, 12); i > 0; --i) {
                // The square root spreads craters evenly over the area instead of crowding them at
                // the center. Centers reach 0.8 r and crater radii 0.18 r, so the farthest edge
                // lies at 0.98 r, still on the disc.
                const Vec2 at = c + Polar(rng.Range(0.0f, 6.28f), r * std::sqrt(rng.Unit()) * 0.8f);
                const float cr = r * rng.Range(0.06f, 0.18f);
                painter.Circle(at, cr, Paint::Radial(at - Polar(lightAngle, cr * 0.3f), cr, Darken(a, 0.35f), Lighten(a, 0.1f)));
            }
            break;
        default:  // Ocean world with continents.
            painter.Circle(c, r, Paint::Radial(c, r, Lighten(FromHsv(0.58f, 0.7f, 0.8f), 0.1f), FromHsv(0.6f, 0.8f, 0.5f)));
            for (int i = rng.Int(3, 6); i > 0; --i) {
                const Vec2 at = c + Polar(rng.Range(0.0f, 6.28f), r * std::sqrt(rng.Unit()) * 0.6f);
                painter.Ellipse(at, r * rng.Range(0.15f, 0.35f), r * rng.Range(0.1f, 0.25f), rng.Range(0.0f, 3.0f),
                                Paint::Solid(FromHsv(rng.Range(0.15f, 0.32f), 0.55f, 0.6f)).Textured(0.3f, 60.0f, at));
            }
            break;
    }
    // lightAngle points the way the light travels, so the highlight is shifted against it and the
    // night side faces along it.
    painter.SoftCircle(c - Polar(lightAngle, r * 0.4f), r * 0.7f, Color{1.0f, 1.0f, 1.0f}, 0.25f);
    // Slightly larger than the disc, so that no bright rim shows beyond the shadow.
    const auto night = SceneKit::CrescentOutline(c, r * 1.01f, lightAngle, rng.Range(-0.6f, 0.2f));
    painter.Polygon(night, Paint::Solid(Color{0.02f, 0.02f, 0.05f}), 0.7f);
    if (ringed) {
        painter.Stroke(HalfEllipse(c, r * 1.9f, r * 0.45f, tilt, true), r * 0.2f, r * 0.2f, ringPaint, 0.85f);
    }
}

}  // namespace

void SpaceScene::Draw(Painter& painter, Rng& rng) {
    const Palette palette = Palette::Harmonious(rng, 6);
    const Color deep = FromHsv(palette.BaseHue() + 0.5f, 0.7f, 0.12f);
    painter.Fill(Paint::Linear({rng.Unit(), 0.0f}, deep, {rng.Unit(), 1.0f}, Darken(deep, 0.7f)));

    const NoiseField& noise = NoiseField::Shared();
    const Color cloudA = palette[0];
    const Color cloudB = palette[2];
    const Vec2 offsetA{rng.Unit(), rng.Unit()};
    const Vec2 offsetB{rng.Unit(), rng.Unit()};
    const float frequency = rng.Range(0.6f, 1.2f);
    painter.Shade([&](Vec2 p, Color& pixel) {
        // Noise below 0.35 gives no cloud, which leaves gaps. A sample of 0.75 gives 0.72, and
        // squaring it below thins the edges: 0.72 * 0.72 * 0.8 adds about 0.41 of cloudA.
        const float a = std::clamp((noise.Sample(p.x * frequency + offsetA.x, p.y * frequency + offsetA.y) - 0.35f) * 1.8f, 0.0f, 1.0f);
        const float b = std::clamp((noise.Sample(p.x * frequency * 1.7f + offsetB.x, p.y * frequency * 1.7f + offsetB.y) - 0.45f) * 2.0f, 0.0f, 1.0f);
        // Faint dust everywhere, so even the voids between the clouds are not one flat black.
        const float dust = noise.Sample(p.x * 5.0f + offsetB.y, p.y * 5.0f + offsetA.x) * 0.12f;
        pixel = pixel + cloudA * (a * a * 0.8f) + cloudB * (b * b * 0.6f) + Mix(cloudA, cloudB, 0.5f) * dust;
    });

    for (int i = rng.Int(250, 500); i > 0; --i) {
        const Color tint = Mix(Color{1.0f, 1.0f, 1.0f}, palette.Any(rng), rng.Range(0.0f, 0.4f));
        painter.Circle({rng.Unit(), rng.Unit()}, rng.Range(0.0006f, 0.0025f), Paint::Solid(tint), rng.Range(0.4f, 1.0f));
    }
    for (int i = rng.Int(4, 10); i > 0; --i) {
        const Vec2 c{rng.Unit(), rng.Unit()};
        const float size = rng.Range(0.008f, 0.02f);
        painter.SoftCircle(c, size * 2.0f, Color{1.0f, 1.0f, 0.95f}, 0.6f);
        SceneKit::Star(painter, c, size, Color{1.0f, 1.0f, 1.0f}, 0.9f);
    }
    if (rng.Chance(0.4f)) {
        const Vec2 head{rng.Range(0.2f, 0.8f), rng.Range(0.15f, 0.5f)};
        const float angle = rng.Range(0.0f, 6.28f);
        const float length = rng.Range(0.2f, 0.4f);
        const Vec2 tip = head + Polar(angle, length);
        // Half the tail's width at its tip; the head gets a fifth of it. A length of 0.3 gives
        // 0.036 and 0.0072. The corners go around the outline in order, so the sides don't cross,
        // and the gradient ends in the sky color so the tail fades out.
        const Vec2 side = Polar(angle + kPi * 0.5f, length * 0.12f);
        const Vec2 tail[] = {head + side * 0.2f, tip + side, tip - side, head - side * 0.2f};
        painter.Polygon(tail, Paint::Linear(head, Color{0.9f, 0.95f, 1.0f}, tip, deep), 0.6f);
        painter.SoftCircle(head, 0.03f, Color{0.9f, 0.95f, 1.0f}, 0.9f);
    }

    const float lightAngle = rng.Range(0.0f, 6.28f);
    const int planets = rng.Int(1, 3);
    for (int i = 0; i < planets; ++i) {
        // The first planet is the large one. The others are small and painted later, so they lie
        // in front where they overlap it.
        const float r = i == 0 ? rng.Range(0.14f, 0.26f) : rng.Range(0.04f, 0.1f);
        Planet(painter, rng, {rng.Range(0.2f, 0.8f), rng.Range(0.2f, 0.8f)}, r, palette, lightAngle);
    }
    painter.Texture(0.05f, 6.0f, {rng.Unit(), rng.Unit()});
    painter.Vignette(rng.Range(0.1f, 0.3f));
}

}  // namespace jigsaw::content
