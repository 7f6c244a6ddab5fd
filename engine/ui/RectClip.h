#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of this object's children to its rectangle, without a
// picture of its own: a board keeps the knobs of its pieces inside its frame. Assumes an
// unrotated rectangle.
class RectClip : public Cloneable<RectClip> {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
