#pragma once

#include "core/Box.h"
#include "core/Vec2.h"

#include <functional>
#include <vector>

namespace assetgen {

// A 2D region described by its signed distance: negative inside, positive outside, in pixels.
// Working with distances instead of pixel masks gives exact antialiasing for free and makes
// outlines, soft shadows and rounded corners simple arithmetic on the same shape.
class Shape {
public:
    using DistanceFn = std::function<float(Vec2)>;

    Shape(DistanceFn distance, Box bounds);

    float Distance(Vec2 p) const { return distance_(p); }
    // Every point with Distance() <= 0 lies inside.
    const Box& Bounds() const { return bounds_; }

    static Shape Circle(Vec2 center, float radius);
    // Close to a true distance near the edge, which is all coverage needs.
    static Shape Ellipse(Vec2 center, Vec2 radii);
    static Shape RoundedRect(Box box, float radius);
    // Points in order, either winding; self-intersections follow the even-odd rule.
    static Shape Polygon(std::vector<Vec2> points);
    // A star with its first tip pointing up; round the tips with Offset().
    static Shape Star(Vec2 center, float outerRadius, float innerRadius, int tips);

    // Grows the shape by amount pixels (shrinks when negative); convex corners round off.
    Shape Offset(float amount) const;
    Shape Translated(Vec2 delta) const;
    // Turns the shape by radians (clockwise on screen, as y points down) about pivot.
    Shape Rotated(float radians, Vec2 pivot) const;
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Union(const Shape& other) const;

private:
    DistanceFn distance_;
    Box bounds_;
};

}  // namespace assetgen
