#pragma once

#include "core/Vec2.h"

namespace assetgen {

// An axis-aligned box, used for shapes and for the pixels a draw call visits.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    constexpr Box Grown(float amount) const { return {left - amount, top - amount, right + amount, bottom + amount}; }
    constexpr Box Moved(Vec2 d) const { return {left + d.x, top + d.y, right + d.x, bottom + d.y}; }
};

}  // namespace assetgen
