#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace jigsaw::content {

// A tileable fractal value-noise texture, computed once and shared by every picture.
// Looking it up is far cheaper than evaluating noise per pixel, and fills are textured
// with it so no part of a picture is one flat colour.
class NoiseField {
public:
    static const NoiseField& Shared();

    // Value in [0, 1]; one unit of x or y spans the whole tile (about eight blobs across).
    float Sample(float x, float y) const {
        // Inline: per-pixel shaders call this a million times a picture.
        const float fx = x * kSize;
        const float fy = y * kSize;
        const float flx = std::floor(fx);
        const float fly = std::floor(fy);
        const int ix = static_cast<int>(flx);
        const int iy = static_cast<int>(fly);
        const float tx = fx - flx;
        const float ty = fy - fly;
        const float* row0 = values_.data() + static_cast<std::size_t>(iy & kMask) * kSize;
        const float* row1 = values_.data() + static_cast<std::size_t>((iy + 1) & kMask) * kSize;
        const int x0 = ix & kMask;
        const int x1 = (ix + 1) & kMask;
        const float top = row0[x0] + (row0[x1] - row0[x0]) * tx;
        const float bottom = row1[x0] + (row1[x1] - row1[x0]) * tx;
        return top + (bottom - top) * ty;
    }
    // count samples along a row starting at (x, y), stepping dx: fills shade whole rows at once.
    void SampleRow(float x, float dx, float y, int count, float* out) const;

private:
    NoiseField();

    static constexpr int kSize = 256;
    static constexpr int kMask = kSize - 1;
    std::vector<float> values_;
};

}  // namespace jigsaw::content
