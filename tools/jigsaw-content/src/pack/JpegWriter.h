#pragma once

#include "common/Image.h"

#include <string>

namespace jigsaw::content {

// Encodes pictures with libjpeg directly: same bytes for the same pixels, every time,
// which lets a rebuilt pack be compared byte for byte.
class JpegWriter {
public:
    // Throws std::runtime_error when libjpeg reports an error.
    static std::string Encode(const Image& image, int quality);
};

}  // namespace jigsaw::content
