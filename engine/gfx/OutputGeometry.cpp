/*
 * Converts between canvas units and output pixels with one scale and one offset per axis. Clip
 * boxes and points have y up and are flipped against the canvas height; rectangles already run
 * downwards. Rounding follows the use: Touched goes outwards with a margin, ClipPixels outwards
 * without one, and Pixels rounds each edge by itself.
 */
#include "engine/gfx/OutputGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Rect.h"

namespace engine {

namespace {
// Output edges this close below a whole pixel are float noise, not a pixel to the left.
constexpr float kEdgeSlack = 1e-3f;

// 99.9995 becomes 100, while 99.5 stays 99.
int Edge(float v) { return static_cast<int>(std::floor(v + kEdgeSlack)); }
}  // namespace

OutputGeometry OutputGeometry::Fit(int width, int height) {
    float scale = std::min(float(width) / Rect::kCanvasSize.x, float(height) / Rect::kCanvasSize.y);
    // An output without width or height would give scale 0, by which ToCanvas divides.
    if (scale <= 0) scale = 1;
    return {width, height, scale, (float(width) - Rect::kCanvasSize.x * scale) * 0.5f,
            (float(height) - Rect::kCanvasSize.y * scale) * 0.5f};
}

bool OutputGeometry::Bars() const {
    return offsetX >= 0.5f || offsetY >= 0.5f || Rect::kCanvasSize.x * scale < float(width) - 0.5f ||
           Rect::kCanvasSize.y * scale < float(height) - 0.5f;
}

PixelRect OutputGeometry::CanvasArea() const {
    int left = Edge(offsetX), top = Edge(offsetY);
    return {left, top, Edge(offsetX + Rect::kCanvasSize.x * scale) - left, Edge(offsetY + Rect::kCanvasSize.y * scale) - top};
}

PixelRect OutputGeometry::Touched(float left, float top, float right, float bottom) const {
    // Limited to the output, so a box wholly outside ends up with no width or height.
    int x0 = std::max(0, static_cast<int>(std::floor(offsetX + left * scale)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(offsetY + top * scale)) - 1);
    int x1 = std::min(width, static_cast<int>(std::ceil(offsetX + right * scale)) + 1);
    int y1 = std::min(height, static_cast<int>(std::ceil(offsetY + bottom * scale)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect OutputGeometry::Pixels(const CanvasRect& r) const {
    // The width is the difference of two rounded edges, not a rounded width. At scale 1.5 and
    // offset 0, neighbours 0 to 1 and 1 to 2 get the edges 0, 1 and 3: widths 1 and 2, without gap
    // or overlap.
    int left = Edge(offsetX + r.x * scale), top = Edge(offsetY + r.y * scale);
    return {left, top, Edge(offsetX + (r.x + r.width) * scale) - left, Edge(offsetY + (r.y + r.height) * scale) - top};
}

PixelRect OutputGeometry::ClipPixels(const CanvasBox& clip) const {
    bool whole = clip.min.x <= 0 && clip.min.y <= 0 && clip.max.x >= Rect::kCanvasSize.x && clip.max.y >= Rect::kCanvasSize.y;
    if (whole) return Bars() ? CanvasArea() : PixelRect{0, 0, width, height};
    int left = static_cast<int>(std::floor(offsetX + clip.min.x * scale));
    int top = static_cast<int>(std::floor(offsetY + (Rect::kCanvasSize.y - clip.max.y) * scale));
    int right = static_cast<int>(std::ceil(offsetX + clip.max.x * scale));
    int bottom = static_cast<int>(std::ceil(offsetY + (Rect::kCanvasSize.y - clip.min.y) * scale));
    return {left, top, right - left, bottom - top};
}

Vec2 OutputGeometry::ToCanvas(Vec2 p) const {
    return {(p.x - offsetX) / scale, Rect::kCanvasSize.y - (p.y - offsetY) / scale};
}

Vec2 OutputGeometry::ToOutput(Vec2 c) const { return {c.x * scale + offsetX, (Rect::kCanvasSize.y - c.y) * scale + offsetY}; }

}  // namespace engine
