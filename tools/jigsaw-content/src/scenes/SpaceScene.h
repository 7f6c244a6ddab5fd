#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// Outer space: nebula clouds, stars, ringed and cratered planets, and now and then a comet.
class SpaceScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
