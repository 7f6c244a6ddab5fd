/*
 * Turns linear progress into eased progress with one closed formula per curve and no state; input
 * outside 0 to 1 is clamped before a curve is chosen.
 */
#include "engine/async/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The usual back overshoot, about 10 % past the target.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float Evaluate(Ease ease, float t) {
    // The early returns make the ends exact, free of float rounding in the formulas below.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // Dips below 0 first: at t = 0.5 it gives 0.25 * (1.351 - 1.702), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        // u runs from -1 to 0. At t = 0.5 the result is 0.25 * 0.351 + 1, about 1.088, past the
        // target.
        float u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
        u -= 2;
        return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    }
    return t;
}

}  // namespace engine
