#pragma once

#include "engine/core/Vec.h"

namespace engine {

class Camera;
class Object;

// The one pointer (mouse or first finger) as handlers see it. Positions are canvas points (y up),
// which is also what the game calls screen positions. The object pointers are valid during the
// handler call.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event.
    Vec2 delta;
    // The wheel's turn in a scroll event (see InputEvent::wheel); zero in any other.
    Vec2 scrollDelta;
    // Always null: the canvas is an overlay (see Camera).
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    // The object under the pointer now (found by raycast; at the end of a drag, the object the
    // pointer was released over).
    Object* pointerEnter = nullptr;
    Object* pointerCurrentRaycast = nullptr;
    // The object that took the press (a down or click handler), and the object being dragged.
    Object* pointerPress = nullptr;
    Object* rawPointerPress = nullptr;
    Object* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
