#pragma once

#include <cstdint>

namespace assetgen {

// A straight-alpha colour with channels in 0..1, as palettes are picked in a design tool.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Rgba&) const = default;
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // 0xRRGGBB, the way palettes are written down.
    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Rgba White(float alpha = 1) { return {1, 1, 1, alpha}; }
    static constexpr Rgba Black(float alpha = 1) { return {0, 0, 0, alpha}; }
};

}  // namespace assetgen
