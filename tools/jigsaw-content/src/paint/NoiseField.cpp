/*
 * Builds a 256 by 256 tile of noise on first use and afterwards only reads it. The constructor
 * sums four octaves of hashed lattice noise into each texel, then stretches the result to [0, 1].
 * SampleRow blends neighbouring texels along a row. Lattice and lookups both wrap, so the tile
 * repeats without a seam, and the masking needs kSize to be a power of two.
 */
#include "paint/NoiseField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace jigsaw::content {

namespace {

// The double modulo folds negative coordinates too: with period 8, x = -1 becomes 7 and x = 8
// becomes 0. Keeping 24 bits of the hash lets float hold the value exactly, so the result covers
// [0, 1] inclusive.
float LatticeValue(int x, int y, int period, std::uint32_t salt) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// Eases the fractions before blending the four corners, so the slope is zero at lattice points and
// cell borders leave no creases.
float ValueNoise(float x, float y, int period, std::uint32_t salt) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = SmoothStep(x - static_cast<float>(ix));
    const float fy = SmoothStep(y - static_cast<float>(iy));
    const float a = LatticeValue(ix, iy, period, salt);
    const float b = LatticeValue(ix + 1, iy, period, salt);
    const float c = LatticeValue(ix, iy + 1, period, salt);
    const float d = LatticeValue(ix + 1, iy + 1, period, salt);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace

const NoiseField& NoiseField::Shared() {
    // Initialised once; threads that arrive during construction wait for the finished field.
    static const NoiseField field;
    return field;
}

NoiseField::NoiseField() : values_(static_cast<std::size_t>(kSize) * kSize) {
    float low = 1e9f;
    float high = -1e9f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float sum = 0.0f;
            float amplitude = 1.0f;
            int cells = 8;
            for (std::uint32_t octave = 0; octave < 4; ++octave) {
                const float scale = static_cast<float>(cells) / kSize;
                // The period equals the cell count, so the lattice point past the right edge is
                // column 0 again. In the first octave scale is 8 / 256, so x = 32 lands on lattice
                // column 1. The salt gives each octave its own pattern.
                sum += amplitude * ValueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, cells, octave + 1);
                amplitude *= 0.5f;
                cells *= 2;
            }
            values_[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] = sum;
            low = std::min(low, sum);
            high = std::max(high, sum);
        }
    }
    // Needs the extremes of the whole tile, hence a second pass.
    for (float& v : values_) {
        v = (v - low) / (high - low);
    }
}

void NoiseField::SampleRow(float x, float dx, float y, int count, float* out) const {
    const float fy = y * kSize;
    int iy = static_cast<int>(fy);
    // The cast truncates towards zero, so negatives need a step down: fy = -0.25 gives row -1 and
    // ty = 0.75.
    iy -= fy < static_cast<float>(iy) ? 1 : 0;
    const float ty = fy - static_cast<float>(iy);
    const float* row0 = values_.data() + static_cast<std::size_t>(iy & kMask) * kSize;
    const float* row1 = values_.data() + static_cast<std::size_t>((iy + 1) & kMask) * kSize;
    // 16.16 fixed point along the row: no float-to-int conversion per sample, and unsigned
    // wrap-around lands on the same texel as the tile's own wrap-around.
    auto toFixed = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(v * 65536.0f))); };
    std::uint32_t position = toFixed(x * kSize);
    const std::uint32_t step = toFixed(dx * kSize);
    for (int i = 0; i < count; ++i, position += step) {
        // The high half is the texel and the low half the fraction: 1.5 texels is 98304, giving x0
        // = 1 and tx = 0.5.
        const std::uint32_t x0 = (position >> 16) & kMask;
        const std::uint32_t x1 = (x0 + 1) & kMask;
        const float tx = static_cast<float>(position & 0xFFFFu) * (1.0f / 65536.0f);
        const float top = row0[x0] + (row0[x1] - row0[x0]) * tx;
        const float bottom = row1[x0] + (row1[x1] - row1[x0]) * tx;
        out[i] = top + (bottom - top) * ty;
    }
}

}  // namespace jigsaw::content
