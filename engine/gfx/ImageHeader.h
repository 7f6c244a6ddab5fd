#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// What an encoded image says about itself before it is decoded: enough to refuse an image that
// would take too much memory (a decompression bomb) or is obviously cut short.
struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg };

    Format format = Format::Unknown;
    int width = 0;
    int height = 0;
    // Empty when the header is sound; otherwise why the data cannot be an image we decode.
    std::string error;

    static constexpr int kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixelBytes = 64ull << 20;

    static ImageHeader Read(std::span<const std::uint8_t> bytes);
    bool Ok() const { return error.empty(); }
};

}  // namespace engine
