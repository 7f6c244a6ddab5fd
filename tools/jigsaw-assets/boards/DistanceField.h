#pragma once

#include "core/Vec2.h"

#include <vector>

namespace assetgen {

// Signed distance from each pixel centre of a grid to a closed polygon, negative inside (even-odd
// rule), exact within a band around the outline and clamped to the band beyond it. Also keeps the
// outward direction of the nearest edge point, which is what a bevel is lit by.
//
// Painting pieces needs only a thin band, and splatting each short segment into the pixels near
// it costs a small fraction of asking every pixel for its distance to every segment.
class DistanceField {
public:
    DistanceField(int width, int height, const std::vector<Vec2>& polygon, float band);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float Band() const { return band_; }
    // Outside the grid: the band, i.e. far outside.
    float At(int x, int y) const;
    // Unit vector from the outline outwards at the nearest outline point; zero far from it.
    Vec2 Normal(int x, int y) const;

private:
    void Splat(Vec2 a, Vec2 b);
    void MarkInside(const std::vector<Vec2>& polygon);

    int width_;
    int height_;
    float band_;
    std::vector<float> distance_;  // unsigned while splatting, signed once done
    std::vector<Vec2> nearest_;    // pixel centre minus the nearest outline point
};

}  // namespace assetgen
