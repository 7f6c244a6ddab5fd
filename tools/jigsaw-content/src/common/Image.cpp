/*
 * Converts between the float raster and packed 8-bit RGB; values are clamped only on the way out.
 */
#include "common/Image.h"

#include <algorithm>

namespace jigsaw::content {

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

std::vector<std::uint8_t> Image::ToRgb8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 3);
    // Adding 0.5 before truncating rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, which
    // truncates to 255.
    auto toByte = [](float v) { return static_cast<std::uint8_t>(static_cast<int>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f)); };
    std::uint8_t* bytes = out.data();
    for (const Color& pixel : pixels_) {
        *bytes++ = toByte(pixel.r);
        *bytes++ = toByte(pixel.g);
        *bytes++ = toByte(pixel.b);
    }
    return out;
}

Image Image::FromRgb8(int width, int height, const std::uint8_t* rgb, int pitch) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Pitch is the byte distance between rows and may exceed width * 3 when rows are padded.
        const std::uint8_t* row = rgb + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            // The qualifier is needed because the member function of the same name hides the
            // colour helper.
            image.At(x, y) = content::FromRgb8(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        }
    }
    return image;
}

}  // namespace jigsaw::content
