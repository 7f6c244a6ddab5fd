/*
 * Float colour arithmetic shared by the painting and image code. The operators don't clamp, so
 * sums may leave [0, 1] until something later clamps them.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace jigsaw::content {

// Linear-ish RGB in [0, 1]; painting happens in float so layered translucent shapes blend without banding.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    friend Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
    friend Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s}; }
};

// Extrapolates when t lies outside [0, 1]; 0 gives a and 1 gives b.
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Color Lighten(Color c, float amount) { return Mix(c, Color{1.0f, 1.0f, 1.0f}, amount); }
inline Color Darken(Color c, float amount) { return Mix(c, Color{0.0f, 0.0f, 0.0f}, amount); }

// Hue in turns (0..1 wraps), saturation and value in [0, 1].
inline Color FromHsv(float hue, float saturation, float value) {
    // Subtracting the floor also wraps negatives: -0.25 becomes 0.75, so h is 4.5, sector 4, f
    // 0.5, and full saturation and value give {0.5, 0, 1}.
    hue -= std::floor(hue);
    const float h = hue * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, making h 6; the modulo sends it back to
    // sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

inline Color FromRgb8(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

}  // namespace jigsaw::content
