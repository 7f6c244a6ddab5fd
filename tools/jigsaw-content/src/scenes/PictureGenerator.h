#pragma once

#include "common/Image.h"

namespace jigsaw::content {

// Paints picture number `index` of the procedural pack. The same index and size always
// give the same pixels; consecutive indices cycle through the scene kinds.
class PictureGenerator {
public:
    static Image Paint(int index, int size);
    static int SceneCount();
};

}  // namespace jigsaw::content
