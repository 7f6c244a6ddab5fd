/*
 * Computes a note's loudness from its age and hold time alone, with no state between calls.
 */
#include "audio/Envelope.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr float kLn1000 = 6.907755f;  // -60 dB
}

Envelope::Envelope(float attack, float decay, float sustain, float release)
    : attack_(attack), decayRate_(decay > 0 ? kLn1000 / decay : 0), sustain_(sustain), release_(release) {}

float Envelope::Level(float t, float held) const {
    if (t < 0) return 0;
    float level = 1;
    // A zero attack skips this branch, so the division by attack_ is never by zero.
    if (t < attack_) {
        float s = std::sin(std::numbers::pi_v<float> / 2 * t / attack_);
        level = s * s;
    } else {
        level = sustain_ + (1 - sustain_) * std::exp(-decayRate_ * (t - attack_));
    }
    // Release scales whatever level was reached, even mid-attack.
    if (t > held) {
        float r = release_ > 0 ? (t - held) / release_ : 1;
        if (r >= 1) return 0;
        level *= 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * r);
    }
    return level;
}

}  // namespace assetgen
