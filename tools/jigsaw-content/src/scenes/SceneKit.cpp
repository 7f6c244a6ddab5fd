/*
 * Supplies the outlines and small objects that scenes share. Ridge describes a rolling skyline as
 * a sum of waves; its height can be queried at any x, and RidgeOutline turns the same ridge into a
 * polygon, so objects placed by height match the painted hill. The outline functions only return
 * points and leave the painting to the caller, while the others paint directly. Positions are in
 * unit coordinates with y growing downwards, so a smaller y is higher up.
 */
#include "scenes/SceneKit.h"

#include <cmath>

namespace jigsaw::content {

namespace {
constexpr float kTau = 6.2831853f;
}

float SceneKit::Ridge::Height(float x) const {
    float y = base;
    for (int i = 0; i < 3; ++i) {
        y += amplitude[i] * std::sin(x * frequency[i] * kTau + phase[i]);
    }
    return y;
}

// Later waves are weaker and usually quicker, giving broad hills with small bumps. The amplitudes
// add up to at most 1.83 times the roughness, so a roughness of 0.05 moves the line by no more
// than about 0.09 from its base.
SceneKit::Ridge SceneKit::Ridge::Random(Rng& rng, float base, float roughness) {
    Ridge ridge;
    ridge.base = base;
    for (int i = 0; i < 3; ++i) {
        ridge.amplitude[i] = roughness * rng.Range(0.3f, 1.0f) / static_cast<float>(i + 1);
        ridge.frequency[i] = rng.Range(0.4f, 1.2f) * static_cast<float>(i * 2 + 1);
        ridge.phase[i] = rng.Range(0.0f, kTau);
    }
    return ridge;
}

// Reaches 0.02 beyond the left, right and bottom edges so that the polygon's own border never
// shows. steps must be at least 1, since it is a divisor.
std::vector<Vec2> SceneKit::RidgeOutline(const Ridge& ridge, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float x = -0.02f + 1.04f * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({x, ridge.Height(x)});
    }
    points.push_back({1.02f, 1.02f});
    points.push_back({-0.02f, 1.02f});
    return points;
}

// Odd points are peaks and even ones valleys, so the line starts and ends low. peaks must be at
// least 1; 3 of them give 7 points.
std::vector<Vec2> SceneKit::JaggedOutline(Rng& rng, float base, float height, int peaks) {
    std::vector<Vec2> points;
    const float step = 1.04f / static_cast<float>(peaks * 2);
    for (int i = 0; i <= peaks * 2; ++i) {
        const float x = -0.02f + step * static_cast<float>(i);
        const bool peak = (i % 2) == 1;
        const float y = peak ? base - height * rng.Range(0.5f, 1.0f) : base - height * rng.Range(0.0f, 0.35f);
        // The shift stays below half a step, so neighbours can't swap places and the line never
        // folds back over itself.
        points.push_back({x + rng.Range(-0.3f, 0.3f) * step, y});
    }
    points.push_back({1.02f, 1.02f});
    points.push_back({-0.02f, 1.02f});
    return points;
}

void SceneKit::Cloud(Painter& painter, Rng& rng, Vec2 center, float size, Color tint) {
    const int puffs = rng.Int(5, 9);
    for (int i = 0; i < puffs; ++i) {
        // Runs from -0.5 to 0.5 across the cloud. The divisor is safe from zero because there are
        // at least 5 puffs.
        const float t = static_cast<float>(i) / static_cast<float>(puffs - 1) - 0.5f;
        // Outer puffs shrink to half the scale of a middle one, which rounds off the ends.
        const float r = size * rng.Range(0.25f, 0.45f) * (1.0f - std::abs(t));
        const Vec2 c{center.x + t * size * 1.6f, center.y - r * 0.4f + rng.Range(-0.1f, 0.1f) * size};
        const Paint puff = Paint::Radial(c - Vec2{r * 0.3f, r * 0.4f}, r * 1.3f, Color{1.0f, 1.0f, 1.0f}, Mix(tint, Color{0.6f, 0.6f, 0.7f}, 0.4f));
        painter.Circle(c, r, puff, 0.9f);
    }
}

// Two strokes meet at the centre, where both are 0.2 size wide, and thin out to 0.08 at the wing
// tips.
void SceneKit::Bird(Painter& painter, Vec2 center, float size, Color color) {
    const Vec2 left[] = {center + Vec2{-size, -size * 0.4f}, center + Vec2{-size * 0.5f, -size * 0.55f}, center};
    const Vec2 right[] = {center, center + Vec2{size * 0.5f, -size * 0.55f}, center + Vec2{size, -size * 0.4f}};
    painter.Stroke(left, size * 0.08f, size * 0.2f, Paint::Solid(color));
    painter.Stroke(right, size * 0.2f, size * 0.08f, Paint::Solid(color));
}

// The trunk rises 0.6 size from foot, and the crown is painted afterwards so that it lies over the
// trunk.
void SceneKit::RoundTree(Painter& painter, Rng& rng, Vec2 foot, float size, Color leaves) {
    const Color bark = FromHsv(0.07f, 0.6f, rng.Range(0.25f, 0.4f));
    painter.Line(foot, foot - Vec2{0.0f, size * 0.6f}, size * 0.14f, Paint::Linear(foot - Vec2{size * 0.07f, 0.0f}, Lighten(bark, 0.2f), foot + Vec2{size * 0.07f, 0.0f}, Darken(bark, 0.4f)));
    const int blobs = rng.Int(3, 5);
    for (int i = 0; i < blobs; ++i) {
        const Vec2 c = foot + Vec2{rng.Range(-0.25f, 0.25f) * size, -size * rng.Range(0.65f, 0.95f)};
        const float r = size * rng.Range(0.25f, 0.38f);
        const Paint paint = Paint::Radial(c - Vec2{r * 0.4f, r * 0.5f}, r * 1.5f, Lighten(leaves, 0.3f), Darken(leaves, 0.45f))
                                .Textured(0.25f, 40.0f, {c.x * 7.0f, c.y * 5.0f});
        painter.Circle(c, r, paint);
    }
}

void SceneKit::PineTree(Painter& painter, Rng& rng, Vec2 foot, float size, Color needles) {
    painter.Rect(foot - Vec2{size * 0.04f, size * 0.25f}, foot + Vec2{size * 0.04f, 0.0f}, Paint::Solid(FromHsv(0.07f, 0.5f, 0.3f)));
    const int tiers = rng.Int(3, 4);
    for (int i = 0; i < tiers; ++i) {
        // Stays below 1, so the top tier keeps some width. Three tiers start at 0.15, 0.38 and
        // 0.62 size above the foot with half widths of 0.35, 0.28 and 0.21; each is 0.45 tall and
        // so overlaps the one above.
        const float t = static_cast<float>(i) / static_cast<float>(tiers);
        const float bottom = foot.y - size * (0.15f + t * 0.7f);
        const float half = size * 0.35f * (1.0f - t * 0.6f);
        const Vec2 tri[] = {{foot.x, bottom - size * 0.45f}, {foot.x + half, bottom}, {foot.x - half, bottom}};
        painter.Polygon(tri, Paint::Linear({foot.x - half, bottom}, Lighten(needles, 0.15f), {foot.x + half, bottom}, Darken(needles, 0.5f)));
    }
}

void SceneKit::Star(Painter& painter, Vec2 center, float size, Color color, float alpha) {
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        // Alternating radii give four long points with deep notches between them.
        const float r = (i % 2 == 0) ? size : size * 0.25f;
        points.push_back(center + Polar(static_cast<float>(i) * kTau / 8.0f, r));
    }
    painter.Polygon(points, Paint::Solid(color), alpha);
}

void SceneKit::MilkyWay(Painter& painter, Rng& rng, float skyBottom) {
    // Both ends lie outside the picture, so the band crosses it from side to side.
    const Vec2 from{-0.1f, rng.Range(0.0f, skyBottom)};
    const Vec2 to{1.1f, rng.Range(0.0f, skyBottom)};
    const Color glow = FromHsv(rng.Range(0.55f, 0.8f), 0.25f, 0.9f);
    for (int i = 0; i < 40; ++i) {
        // 39 is the loop count minus one, which puts the last glow exactly on the far end; change
        // both together.
        const float t = static_cast<float>(i) / 39.0f;
        const Vec2 at = from + (to - from) * t + Vec2{0.0f, rng.Range(-0.04f, 0.04f)};
        painter.SoftCircle(at, rng.Range(0.05f, 0.12f), glow, rng.Range(0.05f, 0.12f));
    }
    for (int i = rng.Int(120, 220); i > 0; --i) {
        const float t = rng.Unit();
        // Multiplying two random values gathers the stars near the middle of the band and leaves
        // few at its rim.
        const Vec2 at = from + (to - from) * t + Vec2{0.0f, rng.Range(-0.08f, 0.08f) * rng.Unit()};
        // Only the stars are held above skyBottom. The soft glow may spill below it, so the land
        // has to be painted after this call.
        if (at.y < skyBottom) {
            painter.Circle(at, rng.Range(0.0006f, 0.0018f), Paint::Solid(Color{1.0f, 1.0f, 0.95f}), rng.Range(0.3f, 0.9f));
        }
    }
}

// The lit side faces angle. A bulge of 0 gives a half disc, a positive one a thinner crescent and
// a negative one more than half; at 0.6 the thickest part is 0.4 of the radius.
std::vector<Vec2> SceneKit::CrescentOutline(Vec2 center, float radius, float angle, float bulge) {
    constexpr int kSteps = 24;
    const Vec2 across = Polar(angle, 1.0f);
    const Vec2 along{-across.y, across.x};
    std::vector<Vec2> points;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = -kTau / 4.0f + kTau / 2.0f * static_cast<float>(i) / kSteps;
        points.push_back(center + across * (std::cos(a) * radius) + along * (std::sin(a) * radius));
    }
    // Goes back from the end of the outer arc so that the points form one closed loop. The cosine
    // is zero at both ends, so the inner edge meets the outer one in the same two tips for any
    // bulge.
    for (int i = kSteps; i >= 0; --i) {
        const float a = -kTau / 4.0f + kTau / 2.0f * static_cast<float>(i) / kSteps;
        points.push_back(center + across * (bulge * std::cos(a) * radius) + along * (std::sin(a) * radius));
    }
    return points;
}

}  // namespace jigsaw::content
