#pragma once

#include <optional>

#include "engine/core/Vec.h"

namespace engine {

// A 2D affine map [a c tx; b d ty]: what the renderer and the pointer need of a transform.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Trs(Vec2 t, float degrees, Vec2 scale);

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Empty when the map collapses space (a zero scale), so a point cannot be mapped back.
    std::optional<Affine> Inverse() const;
};

}  // namespace engine
