#pragma once

#include "common/Color.h"
#include "common/Vec2.h"


namespace jigsaw::content {

// How a shape is coloured at each point: a flat colour, a gradient or stripes, optionally
// mottled with the shared noise texture so large fills still carry detail.
class Paint {
public:
    static Paint Solid(Color color);
    // Colour runs from `from` at point a to `to` at point b, clamped beyond.
    static Paint Linear(Vec2 a, Color from, Vec2 b, Color to);
    static Paint Radial(Vec2 center, float radius, Color inner, Color outer);
    // Bands of width period / 2 across direction `angle` (radians); softness in [0, 1] blurs their edges.
    static Paint Stripes(Vec2 origin, float angle, float period, Color first, Color second, float softness = 0.2f);

    // Modulates brightness by +/- amount with noise of the given frequency (blobs per picture / 8).
    Paint Textured(float amount, float frequency = 4.0f, Vec2 offset = {}) const;

    // Colours count pixels of one row, starting at (x, y) and stepping dx to the right.
    // scratch must hold count floats; whole rows are shaded at once because it is much
    // cheaper than one call per pixel.
    void ShadeRow(float x, float y, float dx, int count, Color* out, float* scratch) const;
    Color At(Vec2 p) const;

private:
    enum class Kind { Solid, Linear, Radial, Stripes };

    Kind kind_ = Kind::Solid;
    Color first_;
    Color second_;
    Vec2 origin_;
    Vec2 axis_;  // Pre-divided so that Dot(p - origin, axis) is the gradient parameter.
    float inverseRadius_ = 1.0f;
    float softness_ = 0.2f;
    float textureAmount_ = 0.0f;
    float textureFrequency_ = 4.0f;
    Vec2 textureOffset_;
};

}  // namespace jigsaw::content
