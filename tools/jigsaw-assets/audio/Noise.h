#pragma once

#include <cstdint>

namespace assetgen {

// Seeded white noise (xorshift32), so every build renders the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    // Uniform in -1..1.
    float Next();
    // Uniform in 0..1.
    float NextUnit() { return (Next() + 1) / 2; }

private:
    std::uint32_t state_;
};

}  // namespace assetgen
