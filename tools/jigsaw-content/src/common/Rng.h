#pragma once

#include <cstdint>

namespace jigsaw::content {

// SplitMix64: tiny, and the same sequence on every compiler, unlike the std distributions,
// so a pack built anywhere has the same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [min, max).
    float Range(float min, float max);
    // Uniform integer in [min, max]; min when max < min.
    int Int(int min, int max);
    bool Chance(float probability);

private:
    std::uint64_t state_;
};

}  // namespace jigsaw::content
