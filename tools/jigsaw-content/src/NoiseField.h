#pragma once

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
    float Sample(float x, float y) const;
    // count samples along a row starting at (x, y), stepping dx: fills shade whole rows at once.
    void SampleRow(float x, float dx, float y, int count, float* out) const;

private:
    NoiseField();

    static constexpr int kSize = 256;
    static constexpr int kMask = kSize - 1;
    std::vector<float> values_;
};

}  // namespace jigsaw::content
