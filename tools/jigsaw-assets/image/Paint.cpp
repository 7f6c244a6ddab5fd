/*
 * Computes the colour of a gradient at a point. The factories store geometry and stops; At turns a
 * point into a position t along the gradient, and Lookup blends the two stops around t. Solid
 * skips the lookup.
 */
#include "image/Paint.h"

#include <algorithm>
#include <utility>

namespace assetgen {

Paint Paint::Solid(Rgba color) { return Paint(Kind::Solid, {{0, color}}); }

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Paint paint(Kind::Linear, std::move(stops));
    paint.from_ = from;
    paint.to_ = to;
    return paint;
}

Paint Paint::Radial(Vec2 center, float radius, std::vector<Stop> stops) {
    Paint paint(Kind::Radial, std::move(stops));
    // A radial paint keeps its centre in from_ and leaves to_ unused.
    paint.from_ = center;
    paint.radius_ = radius;
    return paint;
}

Paint Paint::Vertical(float top, float bottom, Rgba topColor, Rgba bottomColor) {
    return Linear({0, top}, {0, bottom}, {{0, topColor}, {1, bottomColor}});
}

Rgba Paint::At(Vec2 p) const {
    switch (kind_) {
    case Kind::Solid:
        return stops_.front().color;
    case Kind::Linear: {
        Vec2 axis = to_ - from_;
        float lengthSquared = Vec2::Dot(axis, axis);
        // Projects p onto the axis: from (0, 0) to (0, 100), the point (30, 25) gives 2500 / 10000
        // = 0.25. Coinciding ends give 0, the first colour.
        return Lookup(lengthSquared > 0 ? Vec2::Dot(p - from_, axis) / lengthSquared : 0);
    }
    case Kind::Radial:
        return Lookup((p - from_).Length() / radius_);
    }
    return {};
}

// Needs at least one stop, with offsets in ascending order.
Rgba Paint::Lookup(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops_.front().offset) return stops_.front().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        const Stop& a = stops_[i - 1];
        const Stop& b = stops_[i];
        if (t > b.offset) continue;
        float span = b.offset - a.offset;
        float u = span > 0 ? (t - a.offset) / span : 1;
        // Blend premultiplied so a fade to transparent does not drag in the clear colour's RGB.
        float alpha = a.color.a + (b.color.a - a.color.a) * u;
        // Halfway from opaque red to transparent black, alpha is 0.5 and premultiplied red 0.5, so
        // red stays 1.
        auto channel = [&](float ca, float cb) {
            float premultiplied = ca * a.color.a + (cb * b.color.a - ca * a.color.a) * u;
            return alpha > 0 ? premultiplied / alpha : ca + (cb - ca) * u;
        };
        return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b), alpha};
    }
    return stops_.back().color;
}

}  // namespace assetgen
