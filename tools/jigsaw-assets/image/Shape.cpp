/*
 * Describes shapes as functions giving the signed distance from a point, negative inside, each
 * paired with a bounding box. The factories build basic shapes; the other methods wrap copies of
 * existing distance functions in a new one and leave their operands unchanged. Evaluating a
 * combined shape therefore runs down the whole chain of functions for every point.
 */
#include "image/Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace assetgen {

// The box must enclose the shape, because Canvas visits only the pixels in and just around it.
Shape::Shape(DistanceFn distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

Shape Shape::Circle(Vec2 center, float radius) {
    return {[center, radius](Vec2 p) { return (p - center).Length() - radius; },
            {center.x - radius, center.y - radius, center.x + radius, center.y + radius}};
}

// An estimate that is zero on the outline: k0 is 1 there, and dividing by k1 scales the result to
// pixels. With radii (4, 2), a point 8 to the right has k0 = 2 and k1 = 0.5, giving 2 * 1 / 0.5 =
// 4. Both radii must be above zero.
Shape Shape::Ellipse(Vec2 center, Vec2 radii) {
    return {[center, radii](Vec2 p) {
                Vec2 q = p - center;
                Vec2 scaled{q.x / radii.x, q.y / radii.y};
                Vec2 scaled2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)};
                float k0 = scaled.Length();
                float k1 = scaled2.Length();
                // At the very centre the gradient vanishes; it is deep inside anyway.
                if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1) / k1;
            },
            {center.x - radii.x, center.y - radii.y, center.x + radii.x, center.y + radii.y}};
}

Shape Shape::RoundedRect(Box box, float radius) {
    float halfW = box.Width() / 2, halfH = box.Height() / 2;
    // Limits the radius to half the shorter side: a 100 by 20 box asked for 50 gets 10 and becomes
    // a pill.
    radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    Vec2 center{box.left + halfW, box.top + halfH};
    Vec2 inner{halfW - radius, halfH - radius};
    return {[center, inner, radius](Vec2 p) {
                // Folding by abs lets one corner stand for all four. In that pill inner is (40,
                // 0), so a point 60 right of the centre has qx = 20 and a distance of 20 - 10 =
                // 10.
                float qx = std::abs(p.x - center.x) - inner.x;
                float qy = std::abs(p.y - center.y) - inner.y;
                float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
                float inside = std::min(std::max(qx, qy), 0.0f);
                return outside + inside - radius;
            },
            box};
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    if (points.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
    Box bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (Vec2 p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    // Copies of the function share one immutable point list instead of duplicating it.
    auto shared = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return {[shared](Vec2 p) {
                const auto& v = *shared;
                float best = Vec2::Dot(p - v[0], p - v[0]);
                bool inside = false;
                // j trails i by one and starts at the last point, which brings in the closing
                // edge.
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    Vec2 edge = v[j] - v[i];
                    Vec2 w = p - v[i];
                    // Clamping makes an end point the nearest one when p lies past the edge's end.
                    // Distances stay squared until one final root.
                    float t = std::clamp(Vec2::Dot(w, edge) / Vec2::Dot(edge, edge), 0.0f, 1.0f);
                    Vec2 b = w - edge * t;
                    best = std::min(best, Vec2::Dot(b, b));
                    // Crossing test for the even-odd inside rule.
                    bool upI = p.y >= v[i].y, upJ = p.y < v[j].y;
                    // Each test includes one end and excludes the other, so a vertex level with p
                    // counts once where two edges pass through it, and horizontal edges never
                    // count. The sign of side keeps only edges to the right of p.
                    bool downI = p.y < v[i].y, downJ = p.y >= v[j].y;
                    float side = Vec2::Cross(edge, w);
                    if ((upI && upJ && side > 0) || (downI && downJ && side < 0)) inside = !inside;
                }
                float d = std::sqrt(best);
                return inside ? -d : d;
            },
            bounds};
}

// Alternates outer and inner points, starting at -90 degrees, which is straight up because y grows
// downward. Five tips give ten points, 36 degrees apart.
Shape Shape::Star(Vec2 center, float outerRadius, float innerRadius, int tips) {
    if (tips < 2) throw std::invalid_argument("a star needs at least two tips");
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        float angle = std::numbers::pi_v<float> * i / tips - std::numbers::pi_v<float> / 2;
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        points.push_back({center.x + r * std::cos(angle), center.y + r * std::sin(angle)});
    }
    return Polygon(std::move(points));
}

// A positive amount grows the shape and a negative one shrinks it. The box is only ever grown, so
// after shrinking it is larger than needed but still encloses the shape.
Shape Shape::Offset(float amount) const {
    return {[inner = distance_, amount](Vec2 p) { return inner(p) - amount; }, bounds_.Grown(std::max(amount, 0.0f))};
}

Shape Shape::Translated(Vec2 delta) const {
    return {[inner = distance_, delta](Vec2 p) { return inner(p - delta); }, bounds_.Moved(delta)};
}

// Positive angles turn clockwise on screen, since y points down. Turning keeps lengths, so the
// distances need no correction.
Shape Shape::Rotated(float radians, Vec2 pivot) const {
    float c = std::cos(radians), s = std::sin(radians);
    auto turn = [&](Vec2 p) {
        Vec2 d = p - pivot;
        return Vec2{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    };
    // The box around the turned bounding box still encloses the turned shape.
    Vec2 corners[4] = {turn({bounds_.left, bounds_.top}), turn({bounds_.right, bounds_.top}),
                       turn({bounds_.left, bounds_.bottom}), turn({bounds_.right, bounds_.bottom})};
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vec2 p : corners) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    return {[inner = distance_, pivot, c, s](Vec2 p) {
                // Sample the original shape at the point turned back the other way.
                Vec2 d = p - pivot;
                return inner({pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c});
            },
            box};
}

// The larger distance wins, so a point must be inside both. Boxes that lie apart give an inverted
// box, with right below left or bottom below top.
Shape Shape::Intersect(const Shape& other) const {
    Box box{std::max(bounds_.left, other.bounds_.left), std::max(bounds_.top, other.bounds_.top),
            std::min(bounds_.right, other.bounds_.right), std::min(bounds_.bottom, other.bounds_.bottom)};
    return {[a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), b(p)); }, box};
}

// Negating the other distance swaps its inside and outside: 5 deep in this shape and 2 deep in the
// other gives max(-5, 2) = 2, outside. Cutting never enlarges the shape, so the box stays.
Shape Shape::Subtract(const Shape& other) const {
    return {[a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, bounds_};
}

// The smaller distance wins, so being inside either shape is enough. Where the two overlap, the
// result may understate the depth, but its sign is right.
Shape Shape::Union(const Shape& other) const {
    Box box{std::min(bounds_.left, other.bounds_.left), std::min(bounds_.top, other.bounds_.top),
            std::max(bounds_.right, other.bounds_.right), std::max(bounds_.bottom, other.bounds_.bottom)};
    return {[a = distance_, b = other.distance_](Vec2 p) { return std::min(a(p), b(p)); }, box};
}

}  // namespace assetgen
