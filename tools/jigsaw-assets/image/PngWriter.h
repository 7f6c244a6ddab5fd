#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes 8-bit straight-alpha RGBA as PNG in memory, so the caller decides where and how the
// bytes land on disk.
class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace assetgen
