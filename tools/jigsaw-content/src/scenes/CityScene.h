#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// A city skyline at dusk or night: lit windows, varied roofs, a moon and its reflection in the river.
class CityScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
