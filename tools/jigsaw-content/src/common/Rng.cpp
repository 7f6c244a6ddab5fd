/*
 * Advances a 64-bit state by a fixed step and scrambles it, with the other draws built on that.
 */
#include "common/Rng.h"

namespace jigsaw::content {

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216,
// below 1.
float Rng::Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

float Rng::Range(float min, float max) { return min + (max - min) * Unit(); }

int Rng::Int(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(max - min) + 1;
    return min + static_cast<int>(Next() % span);
}

bool Rng::Chance(float probability) { return Unit() < probability; }

}  // namespace jigsaw::content
