/*
 * Turns a description of a fill into rows of colour. The factories do the divisions up front, so
 * that ShadeRow needs little work per pixel: it picks a loop by kind_, writes the base colours,
 * then scales them by noise if a texture amount is set. At runs the same path for a single point.
 */
#include "paint/Paint.h"

#include "paint/NoiseField.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::content {

Paint Paint::Solid(Color color) {
    Paint paint;
    paint.first_ = color;
    paint.second_ = color;
    return paint;
}

Paint Paint::Linear(Vec2 a, Color from, Vec2 b, Color to) {
    Paint paint;
    paint.kind_ = Kind::Linear;
    paint.first_ = from;
    paint.second_ = to;
    paint.origin_ = a;
    const Vec2 d = b - a;
    const float lengthSquared = std::max(Dot(d, d), 1e-8f);
    // Dividing by the squared length makes the parameter 0 at a and 1 at b: for d = (0.5, 0) the
    // axis is (2, 0), and 0.5 * 2 = 1. If the points coincide, the axis is zero and the parameter
    // stays 0 everywhere.
    paint.axis_ = d * (1.0f / lengthSquared);
    return paint;
}

Paint Paint::Radial(Vec2 center, float radius, Color inner, Color outer) {
    Paint paint;
    paint.kind_ = Kind::Radial;
    paint.first_ = inner;
    paint.second_ = outer;
    paint.origin_ = center;
    paint.inverseRadius_ = 1.0f / std::max(radius, 1e-6f);
    return paint;
}

Paint Paint::Stripes(Vec2 origin, float angle, float period, Color first, Color second, float softness) {
    Paint paint;
    paint.kind_ = Kind::Stripes;
    paint.first_ = first;
    paint.second_ = second;
    paint.origin_ = origin;
    // An axis of length 1 / period makes the stripe parameter grow by 1 per period across the
    // bands.
    paint.axis_ = Polar(angle, 1.0f / std::max(period, 1e-6f));
    paint.softness_ = softness;
    return paint;
}

Paint Paint::Textured(float amount, float frequency, Vec2 offset) const {
    // Works on a copy, so one base paint can be textured in several ways.
    Paint paint = *this;
    paint.textureAmount_ = amount;
    paint.textureFrequency_ = frequency;
    paint.textureOffset_ = offset;
    return paint;
}

// Touches scratch only when textureAmount_ is non-zero; out must have room for count colours in
// either case.
void Paint::ShadeRow(float x, float y, float dx, int count, Color* out, float* scratch) const {
    switch (kind_) {
        case Kind::Solid:
            std::fill(out, out + count, first_);
            break;
        case Kind::Linear: {
            // The gradient parameter is linear in x, so it is stepped rather than recomputed.
            float t = Dot(Vec2{x, y} - origin_, axis_);
            const float step = dx * axis_.x;
            for (int i = 0; i < count; ++i, t += step) {
                out[i] = Mix(first_, second_, std::clamp(t, 0.0f, 1.0f));
            }
            break;
        }
        case Kind::Radial: {
            const float py = y - origin_.y;
            float px = x - origin_.x;
            for (int i = 0; i < count; ++i, px += dx) {
                out[i] = Mix(first_, second_, std::min(std::sqrt(px * px + py * py) * inverseRadius_, 1.0f));
            }
            break;
        }
        case Kind::Stripes: {
            float s = Dot(Vec2{x, y} - origin_, axis_);
            const float step = dx * axis_.x;
            // The small constant keeps the division finite: softness 0 gives a steepness of 1000,
            // softness 0.2 about 9.9.
            const float sharpness = 1.0f / (softness_ * 0.5f + 1e-3f);
            for (int i = 0; i < count; ++i, s += step) {
                // A triangle wave is as good as a cosine here and far cheaper.
                const float phase = s - std::floor(s);
                // Phases 0, 0.25, 0.5 and 0.75 give 1, 0.5, 0 and 0.5, so a band of first_ is
                // centred on the origin and both colours get half the period.
                const float wave = std::abs(phase * 2.0f - 1.0f);
                out[i] = Mix(second_, first_, std::clamp((wave - 0.5f) * sharpness + 0.5f, 0.0f, 1.0f));
            }
            break;
        }
    }
    if (textureAmount_ != 0.0f) {
        NoiseField::Shared().SampleRow(x * textureFrequency_ + textureOffset_.x, dx * textureFrequency_,
                                       y * textureFrequency_ + textureOffset_.y, count, scratch);
        // Doubling makes amount the largest deviation: noise is at most 0.5 from its middle, so
        // amount 0.1 gives factors from 0.9 to 1.1.
        const float gain = textureAmount_ * 2.0f;
        for (int i = 0; i < count; ++i) {
            out[i] = out[i] * (1.0f + gain * (scratch[i] - 0.5f));
        }
    }
}

Color Paint::At(Vec2 p) const {
    Color color;
    float scratch = 0.0f;
    // With a single sample the step is never used for a colour, so zero will do, and one float is
    // enough scratch.
    ShadeRow(p.x, p.y, 0.0f, 1, &color, &scratch);
    return color;
}

}  // namespace jigsaw::content
