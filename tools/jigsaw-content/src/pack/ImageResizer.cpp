/*
 * Resamples the centred square of a picture in two one-dimensional passes, columns first and rows
 * second. Each output column and row gets a precomputed list of source indices and weights, so the
 * pixel loops only sum products. The weights of one output add up to about 1, which keeps
 * brightness unchanged.
 */
#include "pack/ImageResizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jigsaw::content {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `outputs` samples over `inputs` source pixels starting at `offset`, the source
// pixels and weights that make it up.
std::vector<std::vector<Tap>> Weights(int inputs, int outputs, int offset, int sourceLimit) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(outputs));
    const float scale = static_cast<float>(inputs) / static_cast<float>(outputs);
    for (int o = 0; o < outputs; ++o) {
        auto& list = taps[static_cast<std::size_t>(o)];
        if (scale >= 1.0f) {
            // Each output covers the span [from, to) of the source and weighs pixels by overlap.
            // Shrinking 5 to 2 gives scale 2.5: output 0 takes pixels 0 and 1 at 0.4 each and
            // pixel 2 at 0.2.
            const float from = static_cast<float>(o) * scale;
            const float to = from + scale;
            for (int i = static_cast<int>(from); i < static_cast<int>(std::ceil(to)); ++i) {
                const float overlap = std::min(to, static_cast<float>(i + 1)) - std::max(from, static_cast<float>(i));
                if (overlap > 0.0f) {
                    // Float rounding can push `to` slightly past the last pixel, so the index is
                    // clamped to the source.
                    list.push_back({std::clamp(offset + i, 0, sourceLimit - 1), overlap / scale});
                }
            }
        } else {
            // Aligns pixel centres, not edges. Enlarging 2 to 4, output 1 has centre 0.25 and
            // blends pixels 0 and 1 at 0.75 and 0.25.
            const float center = (static_cast<float>(o) + 0.5f) * scale - 0.5f;
            const int left = static_cast<int>(std::floor(center));
            const float t = center - static_cast<float>(left);
            // Output 0 of that example has centre -0.25, so its left neighbour is -1; clamping
            // makes both taps read pixel 0.
            list.push_back({std::clamp(offset + left, offset, offset + inputs - 1), 1.0f - t});
            list.push_back({std::clamp(offset + left + 1, offset, offset + inputs - 1), t});
        }
    }
    return taps;
}

}  // namespace

Image ImageResizer::CenterSquare(const Image& source, int size) {
    const int side = std::min(source.Width(), source.Height());
    const int offsetX = (source.Width() - side) / 2;
    const int offsetY = (source.Height() - side) / 2;
    const auto columns = Weights(side, size, offsetX, source.Width());
    const auto rows = Weights(side, size, offsetY, source.Height());

    // Horizontal pass over the rows of the square only, then the vertical pass.
    Image wide(size, source.Height());
    // Row taps hold full-source indices, so the intermediate image keeps the source height and y
    // is not shifted by the offset.
    for (int y = offsetY; y < offsetY + side; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum;
            for (const Tap& tap : columns[static_cast<std::size_t>(x)]) {
                sum = sum + source.At(tap.index, y) * tap.weight;
            }
            wide.At(x, y) = sum;
        }
    }
    Image result(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum;
            for (const Tap& tap : rows[static_cast<std::size_t>(y)]) {
                sum = sum + wide.At(x, tap.index) * tap.weight;
            }
            result.At(x, y) = sum;
        }
    }
    return result;
}

}  // namespace jigsaw::content
