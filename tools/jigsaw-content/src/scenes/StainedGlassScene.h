#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// A stained-glass window: irregular panes with dark leading and light falling through from one side,
// under a rose-window tracery.
class StainedGlassScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
