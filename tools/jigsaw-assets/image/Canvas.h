#pragma once

#include "core/Rgba.h"
#include "core/Vec2.h"
#include "image/Paint.h"
#include "image/Shape.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// An RGBA float image that shapes are painted onto with exact antialiasing. Pixels are kept
// premultiplied so that "over" compositing of soft edges is correct; export converts to the
// straight alpha the game's PNGs use.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
    // A line of the given width centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1);
    // A Gaussian-blurred silhouette of the shape, drawn before the shape itself.
    void DropShadow(const Shape& shape, Vec2 offset, float blur, Rgba color);
    // Composites one straight-alpha colour over a pixel, for effects worked out pixel by pixel.
    void Blend(int x, int y, Rgba color);

    // Straight-alpha colour of one pixel.
    Rgba At(int x, int y) const;
    // Straight-alpha 8-bit RGBA, rows top to bottom. Fully transparent pixels take the colour of
    // their nearest painted neighbours so that filtering a scaled sprite shows no dark fringe.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    // Visits the pixels under bounds and composites paint with the coverage the callback gives.
    template <class CoverageFn>
    void Composite(const Box& bounds, const Paint& paint, float opacity, CoverageFn coverage);

    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace assetgen
