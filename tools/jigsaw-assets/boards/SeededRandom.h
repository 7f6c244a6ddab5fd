#pragma once

#include <cstdint>

namespace assetgen {

// SplitMix64: the same numbers on every compiler and standard library, which the standard
// distributions do not promise. Generated assets must not change with the toolchain.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    // Uniform in [-1, 1).
    float Signed() { return Unit() * 2 - 1; }
    bool Coin() { return (Next() >> 63) != 0; }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
