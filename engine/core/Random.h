#pragma once

#include <cstdint>

namespace engine {

// A small seedable generator (xoshiro256**) with the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max).
    float Range(float min, float max);
    // Uniform float in [0, 1).
    float Value();

private:
    std::uint64_t s_[4];
};

}  // namespace engine
