#pragma once

#include "image/Canvas.h"

#include <string>

namespace assetgen {

// A painted UI image and how the engine may stretch it: the borders, in pixels, that a 9-slice
// draw keeps at their native size. Icons have all borders zero and are only ever scaled.
struct Sprite {
    struct Slices {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    std::string file;  // "panel.png"
    Canvas canvas;
    Slices slices;
};

}  // namespace assetgen
