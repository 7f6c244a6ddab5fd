/*
 * Answers both questions by taking the canvas point into the rectangle's local space; the camera
 * is ignored.
 */
#include "engine/ui/RectUtility.h"

#include "engine/core/Rect.h"

namespace engine {

bool RectUtility::ScreenPointToLocalPointInRectangle(const Rect& rect, Vec2 screenPoint, const Camera*, Vec2* local) {
    auto p = rect.WorldToLocal(screenPoint);
    if (!p) return false;
    if (local) *local = *p;
    return true;
}

bool RectUtility::RectangleContainsScreenPoint(const Rect& rect, Vec2 screenPoint, const Camera*) {
    auto p = rect.WorldToLocal(screenPoint);
    // A rectangle without an inverse transform contains no point.
    return p && rect.ContainsLocal(*p);
}

}  // namespace engine
