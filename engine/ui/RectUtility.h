#pragma once

#include "engine/core/Vec.h"

namespace engine {

class Camera;
class Rect;

// Conversions between screen points (canvas pixels, y up) and rectangles. The camera is the
// event's press camera and is null for the overlay canvas.
class RectUtility {
public:
    // The point in the rectangle's local space (origin at its pivot); false, leaving local as it
    // was, when the rectangle's transform cannot be inverted (scaled to nothing).
    static bool ScreenPointToLocalPointInRectangle(const Rect& rect, Vec2 screenPoint, const Camera* camera, Vec2* local);
    static bool RectangleContainsScreenPoint(const Rect& rect, Vec2 screenPoint, const Camera* camera = nullptr);
};

}  // namespace engine
