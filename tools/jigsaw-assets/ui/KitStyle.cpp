/*
 * Low-level drawing moves that the sprite painters combine. The shape builders return a distance
 * function, negative inside the shape, paired with a bounding box. The paint helpers fill a canvas
 * in call order, so later fills cover earlier ones. An icon calls IconBase first and then lays its
 * faces over the ink, leaving the outline showing around them. The top and bottom arguments are
 * canvas heights for the gradient, not offsets within the shape.
 */
#include "ui/KitStyle.h"

#include <algorithm>
#include <numbers>

namespace assetgen::kit {

Paint Gloss(float top, float bottom, float alpha) { return Paint::Vertical(top, bottom, Rgba::White(alpha), Rgba::White(0)); }

Shape RoundStar(Vec2 center, float outer, float roundness) {
    return Shape::Star(center, outer - roundness * 1.8f, (outer - roundness * 1.8f) * 0.5f, 5).Offset(roundness);
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    Box box{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
            std::max(a.y, b.y) + radius};
    return {[a, b, radius](Vec2 p) {
                Vec2 ab = b - a, ap = p - a;
                // Clamping t measures points beyond either end to that end, which rounds it. The
                // ends must differ, because t divides by their squared distance.
                float t = std::clamp(Vec2::Dot(ap, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
                return (ap - ab * t).Length() - radius;
            },
            box};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    Box box{std::min(a.Bounds().left, b.Bounds().left), std::min(a.Bounds().top, b.Bounds().top),
            std::max(a.Bounds().right, b.Bounds().right), std::max(a.Bounds().bottom, b.Bounds().bottom)};
    return {[a, b, k](Vec2 p) {
                float da = a.Distance(p), db = b.Distance(p);
                // Where the distances differ by k or more, this is the plain union. Where they are
                // equal, h is 0.5 and the result drops by k / 4, so k = 12 fills the join by 3
                // pixels.
                float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1 - h);
            },
            box};
}

void IconBase(Canvas& canvas, const Shape& silhouette) {
    Shape outlined = silhouette.Offset(kIconOutline);
    canvas.DropShadow(outlined, {0, 4}, 6, kShadow);
    // A faint halo just outside the ink softens the outline's edge against the button.
    canvas.Fill(outlined.Offset(1.5f), Paint::Solid(kInk), 0.35f);
    canvas.Fill(outlined, Paint::Solid(kInk));
}

void Face(Canvas& canvas, const Shape& face, float top, float bottom, Rgba topColor, Rgba bottomColor, Rgba shade) {
    canvas.Fill(face, Paint::Vertical(top, bottom, topColor, bottomColor));
    // Cutting away a copy moved up by 5 leaves only a band up to 5 pixels high along the lower
    // edge.
    canvas.Fill(face.Subtract(face.Translated({0, -5})), Paint::Solid(shade), 0.8f);
}

void LightFace(Canvas& canvas, const Shape& face, float top, float bottom) {
    Face(canvas, face, top, bottom, kFaceTop, kFaceBottom, kFaceShade);
}

void GreenTick(Canvas& canvas, const Shape& tick, float top, float bottom) {
    canvas.Fill(tick.Offset(4), Paint::Solid(Rgba::Hex(0x1F6218)));
    Face(canvas, tick, top, bottom, Rgba::Hex(0x9BE35A), Rgba::Hex(0x4DB630), Rgba::Hex(0x2F8C22));
}

void Glint(Canvas& canvas, Vec2 at, Vec2 radii, float alpha) {
    canvas.Fill(Shape::Ellipse(at, radii).Rotated(-std::numbers::pi_v<float> / 4, at), Paint::Solid(Rgba::White(alpha)));
}

}  // namespace assetgen::kit
