#pragma once

#include "common/Color.h"

#include <cstdint>
#include <vector>

namespace jigsaw::content {

// A float RGB raster; converted to 8 bits only when encoded.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]; }
    const Color& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]; }

    // Packed 8-bit RGB rows, top to bottom, clamped and rounded.
    std::vector<std::uint8_t> ToRgb8() const;
    static Image FromRgb8(int width, int height, const std::uint8_t* rgb, int pitch);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace jigsaw::content
