#pragma once

#include "core/Rgba.h"
#include "core/Vec2.h"

#include <vector>

namespace assetgen {

// A colour source sampled per pixel: flat, linear or radial gradient.
class Paint {
public:
    struct Stop {
        float offset;  // 0..1 along the gradient
        Rgba color;
    };

    static Paint Solid(Rgba color);
    // Colour runs from stop 0 at `from` to stop 1 at `to`, clamped beyond both.
    static Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
    static Paint Radial(Vec2 center, float radius, std::vector<Stop> stops);
    // The common vertical two-colour gradient of buttons and panels.
    static Paint Vertical(float top, float bottom, Rgba topColor, Rgba bottomColor);

    Rgba At(Vec2 p) const;

private:
    enum class Kind { Solid, Linear, Radial };

    Paint(Kind kind, std::vector<Stop> stops) : kind_(kind), stops_(std::move(stops)) {}
    Rgba Lookup(float t) const;

    Kind kind_;
    std::vector<Stop> stops_;
    Vec2 from_{}, to_{};
    float radius_ = 1;
};

}  // namespace assetgen
