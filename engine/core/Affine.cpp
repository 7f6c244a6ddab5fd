/*
 * Builds 2D transforms and undoes them.
 */
#include "engine/core/Affine.h"

#include <cmath>
#include <numbers>

namespace engine {

// Scale acts first, then rotation, then t: 90 degrees with scale (2, 3) sends (1, 0) to about (0,
// 2) plus t.
Affine Affine::Trs(Vec2 t, float degrees, Vec2 scale) {
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = degrees == 0 ? 1.0f : std::cos(rad);
    float sn = degrees == 0 ? 0.0f : std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

std::optional<Affine> Affine::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation is undone through the inverted linear part, so that must be ready: scale 2
    // with tx 10 gives a 0.5 and tx -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace engine
