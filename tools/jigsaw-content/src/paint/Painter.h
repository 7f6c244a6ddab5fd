#pragma once

#include "common/Image.h"
#include "paint/NoiseField.h"
#include "paint/Paint.h"
#include "common/Vec2.h"

#include <span>
#include <vector>

namespace jigsaw::content {

// Antialiased shape primitives over an Image. All coordinates and sizes are in picture
// units (the picture's width is 1), so a scene looks the same at every pixel size.
// One Painter per thread: it keeps scratch buffers between calls.
class Painter {
public:
    explicit Painter(Image& image);

    Image& Target() { return image_; }

    void Fill(const Paint& paint);
    void Rect(Vec2 topLeft, Vec2 bottomRight, const Paint& paint, float alpha = 1.0f);
    void Circle(Vec2 center, float radius, const Paint& paint, float alpha = 1.0f);
    // A circle whose opacity falls off towards its edge: glows, clouds, bokeh.
    void SoftCircle(Vec2 center, float radius, Color color, float alpha = 1.0f);
    void Ring(Vec2 center, float radius, float width, const Paint& paint, float alpha = 1.0f);
    // Radii along the ellipse's own axes, rotated by angle (radians, clockwise on screen).
    void Ellipse(Vec2 center, float radiusX, float radiusY, float angle, const Paint& paint, float alpha = 1.0f);
    // Non-zero winding fill, so star shapes and self-touching outlines fill solidly.
    void Polygon(std::span<const Vec2> points, const Paint& paint, float alpha = 1.0f);
    // A straight stroke with round caps.
    void Line(Vec2 from, Vec2 to, float width, const Paint& paint, float alpha = 1.0f);
    // A path stroked with a width tapering from startWidth to endWidth: stems, weed, branches.
    void Stroke(std::span<const Vec2> path, float startWidth, float endWidth, const Paint& paint, float alpha = 1.0f);

    // Whole-picture brightness and tint variation, so that even calm regions differ from each other.
    void Texture(float amount, float frequency, Vec2 offset);
    void Vignette(float strength);
    // Mirrors the rows above axisY into [axisY, endY) with a horizontal ripple, like water.
    void Reflect(float axisY, float endY, Color tint, float alpha, float rippleAmplitude, float rippleFrequency);

    // Runs shade(unitPoint, pixel) over every pixel, for effects that are not shapes.
    template <typename Shader>
    void Shade(Shader&& shade) {
        for (int y = 0; y < image_.Height(); ++y) {
            for (int x = 0; x < image_.Width(); ++x) {
                shade(UnitOf(x, y), image_.At(x, y));
            }
        }
    }

private:
    // Picture units of a pixel's centre, along either axis.
    float UnitCoord(int pixel) const { return (static_cast<float>(pixel) + 0.5f) * inverseScale_; }
    Vec2 UnitOf(int x, int y) const { return {UnitCoord(x), UnitCoord(y)}; }
    // Shades pixels x0..x1 of row y with paint and blends them in by coverage_ * alpha,
    // then clears those coverage_ entries for the next row.
    void CompositeRow(int y, int x0, int x1, const Paint& paint, float alpha);
    // Pixel bounds of a box around center, clamped to the image; false when nothing is visible.
    bool Bounds(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const;
    // Adds weight * overlap of [from, to) to coverage_, in pixels relative to x = 0.
    void AddSpan(float from, float to, float weight);

    Image& image_;
    float scale_;
    float inverseScale_;
    std::vector<Vec2> pixelPoints_;
    std::vector<float> coverage_;  // One row, always left zeroed between calls.
    std::vector<float> delta_;     // Coverage differences along the row, also left zeroed.
    std::vector<Color> rowColors_;
    std::vector<float> scratch_;
    std::vector<float> scratch2_;
    std::vector<std::pair<float, int>> crossings_;
    std::vector<Vec2> outline_;
};

}  // namespace jigsaw::content
