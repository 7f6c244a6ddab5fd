#pragma once

#include "common/Image.h"

namespace jigsaw::content {

// Turns any photo into a square puzzle picture: the centred square is cut out and scaled.
class ImageResizer {
public:
    // Area-averages when shrinking (no aliasing on big photos), interpolates when enlarging.
    static Image CenterSquare(const Image& source, int size);
};

}  // namespace jigsaw::content
