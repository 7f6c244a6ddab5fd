#pragma once

#include "engine/core/Vec.h"
#include "engine/gfx/DrawList.h"

namespace engine {

// Where a draw list is shown: an output of width x height pixels (rows top down) showing the
// canvas at scale pixels a unit, offset from the output's top left corner; around a letterboxed
// canvas lie bars.
struct OutputGeometry {
    int width = 0, height = 0;
    float scale = 1, offsetX = 0, offsetY = 0;

    // The whole canvas fitted into an output of that size, centred.
    static OutputGeometry Fit(int width, int height);

    bool Bars() const;
    // The canvas area in output pixels.
    PixelRect CanvasArea() const;
    // The output pixels a canvas box (y down) touches, a pixel's margin included, within the output.
    PixelRect Touched(float left, float top, float right, float bottom) const;
    // A canvas rectangle (y down) in whole output pixels; neighbours share their edges.
    PixelRect Pixels(const CanvasRect& r) const;
    // The output pixels a clip box lets through (the whole canvas: all of it, never the bars).
    PixelRect ClipPixels(const CanvasBox& clip) const;
    // Output pixels (y down) -> canvas point (y up), and back.
    Vec2 ToCanvas(Vec2 pixel) const;
    Vec2 ToOutput(Vec2 canvasPoint) const;
};

}  // namespace engine
