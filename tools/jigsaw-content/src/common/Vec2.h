#pragma once

#include <cmath>

namespace jigsaw::content {

// A point in picture units: (0, 0) is the top-left corner, (1, 1) the bottom-right, whatever the pixel size.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Polar(float angle, float radius) { return {std::cos(angle) * radius, std::sin(angle) * radius}; }

}  // namespace jigsaw::content
