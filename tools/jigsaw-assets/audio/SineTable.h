#pragma once

#include <array>
#include <cstdint>

namespace assetgen {

namespace sine_detail {

constexpr int kBits = 12;
constexpr int kSize = 1 << kBits;

// sin(2 pi x) for x in [0, 1], by symmetry reduction and a Taylor series, so the table below is
// built by the compiler.
constexpr double CycleSin(double x) {
    constexpr double pi = 3.14159265358979323846;
    double sign = 1;
    if (x > 0.5) {
        x -= 0.5;
        sign = -1;
    }
    if (x > 0.25) x = 0.5 - x;
    double r = 2 * pi * x;
    double term = r, sum = r;
    for (int n = 1; n < 12; ++n) {
        term *= -r * r / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sign * sum;
}

inline constexpr std::array<float, kSize + 1> kTable = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(CycleSin(static_cast<double>(i) / kSize));
    return t;
}();

}  // namespace sine_detail

// Table sine indexed by a 32-bit phase (a fraction of a cycle that wraps for free), linearly
// interpolated: about -110 dB of error and many times cheaper than std::sin, which matters
// when a minute of music sums dozens of partials per sample.
class SineTable {
public:
    static float Sin(std::uint32_t phase) {
        constexpr int fracBits = 32 - sine_detail::kBits;
        const auto& table = sine_detail::kTable;
        std::uint32_t index = phase >> fracBits;
        float frac = static_cast<float>(phase & ((1u << fracBits) - 1)) * (1.0f / (1u << fracBits));
        return table[index] + (table[index + 1] - table[index]) * frac;
    }
    // Sine of a phase given in cycles, for low-rate uses such as vibrato.
    static float SinCycles(double cycles) { return Sin(ToPhase(cycles)); }
    // The 32-bit phase of a real phase in cycles (only its fraction matters).
    static std::uint32_t ToPhase(double cycles) {
        double fraction = cycles - static_cast<double>(static_cast<std::int64_t>(cycles));
        if (fraction < 0) fraction += 1;
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(fraction * 4294967296.0));
    }
};

}  // namespace assetgen
