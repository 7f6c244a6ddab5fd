#pragma once

namespace assetgen {

// A box of whole pixels, origin at the top-left, y down like the textures.
struct PixelBox {
    int left = 0, top = 0, width = 0, height = 0;

    constexpr int Right() const { return left + width; }
    constexpr int Bottom() const { return top + height; }
};

}  // namespace assetgen
