#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// Big flowers of several kinds on a soft bokeh background, with grass and sometimes butterflies.
class GardenScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
