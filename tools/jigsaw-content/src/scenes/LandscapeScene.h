#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

namespace jigsaw::content {

// Countryside: sky at some time of day, sun or moon, clouds and birds, far mountains,
// rolling hills with fields, trees, houses and a path or river, flowers up front.
class LandscapeScene {
public:
    static void Draw(Painter& painter, Rng& rng);
};

}  // namespace jigsaw::content
