#pragma once

#include "paint/Painter.h"
#include "common/Rng.h"

#include <vector>

namespace jigsaw::content {

// Pieces that several scenes draw: a wavy ridge line, trees, clouds and birds.
class SceneKit {
public:
    // A horizon made of a few summed sine waves; Height(x) is its y at x.
    struct Ridge {
        float base = 0.5f;
        float amplitude[3] = {};
        float frequency[3] = {};
        float phase[3] = {};
        float Height(float x) const;
        static Ridge Random(Rng& rng, float base, float roughness);
    };

    // The ridge closed down to the bottom edge of the picture.
    static std::vector<Vec2> RidgeOutline(const Ridge& ridge, int steps);
    static std::vector<Vec2> JaggedOutline(Rng& rng, float base, float height, int peaks);
    static void Cloud(Painter& painter, Rng& rng, Vec2 center, float size, Color tint);
    static void Bird(Painter& painter, Vec2 center, float size, Color color);
    static void RoundTree(Painter& painter, Rng& rng, Vec2 foot, float size, Color leaves);
    static void PineTree(Painter& painter, Rng& rng, Vec2 foot, float size, Color needles);
    static void Star(Painter& painter, Vec2 center, float size, Color color, float alpha);
    // A hazy band of light and crowded stars across a night sky above skyBottom, so a dark sky
    // still has landmarks.
    static void MilkyWay(Painter& painter, Rng& rng, float skyBottom);
    // A half-disc facing `angle` closed by a half-ellipse of relative width bulge (-1..1):
    // a crescent moon, or the night side of a planet.
    static std::vector<Vec2> CrescentOutline(Vec2 center, float radius, float angle, float bulge);
};

}  // namespace jigsaw::content
