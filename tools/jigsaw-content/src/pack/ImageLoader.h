#pragma once

#include "common/Image.h"

#include <filesystem>

namespace jigsaw::content {

// Decodes JPEG and PNG files through SDL2_image. Safe to call from several threads:
// calls into SDL2_image are serialised, since its lazy initialisation is not thread-safe.
class ImageLoader {
public:
    // Throws std::runtime_error when the file cannot be read or decoded.
    static Image Load(const std::filesystem::path& path);
};

}  // namespace jigsaw::content
