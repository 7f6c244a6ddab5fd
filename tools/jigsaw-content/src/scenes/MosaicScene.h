#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// A tiled wall: every tile has its own motif and colour, and the whole wall is shaded across,
// so no two tiles look alike.
class MosaicScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
