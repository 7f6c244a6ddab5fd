#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// Under the sea: light rays, striped fish, bubbles, waving weed, coral and a sandy floor.
class UnderwaterScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
