#pragma once

#include <cstdint>

#include "engine/gfx/Texture.h"

struct SDL_Vertex;

namespace engine {

enum class BlendMode;

// Textured and flat triangles filled by the CPU straight into 32-bit pixels stored B, G, R, A (the
// software renderer's own surfaces), for the pictures that SDL's software renderer would otherwise
// fill one generic pixel at a time: a skeleton's parts, turned cards, anything rotated.
// Texels are blended from the four nearest, as the window's textures are filtered, so that a turned
// picture's edges and lines stay smooth (its transparent margin fades them out); each texel counts
// by its opacity, so no dark fringe creeps in from transparent ones. Nearest sampling is there to
// ask for. Vertex colours modulate and interpolate; the blend modes are SDL's. Pixel centres on an
// edge shared by two triangles belong to exactly one of them, so a quad made of two never blends
// its diagonal twice.
class TriangleRaster {
public:
    struct Target {
        std::uint8_t* pixels = nullptr;
        int pitch = 0;  // bytes a row
        int width = 0, height = 0;
        bool alpha = true;  // the fourth byte is alpha, kept as SDL keeps it; false: left as it is
    };
    // Pixels outside [x0, x1) x [y0, y1) are left untouched.
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    enum class Sampling { Linear, Nearest };

    // How far from the origin a corner's position (in pixels) and texture coordinate may lie: past
    // 2^24 a float no longer holds every whole pixel, nor a texture coordinate any meaning. A
    // triangle with a corner beyond it, or not a number, is left out.
    static constexpr float kReach = float(1 << 24);

    TriangleRaster(const Target& target, const Clip& clip, Sampling sampling = Sampling::Linear);

    // Positions in target pixels, y down; texture coordinates 0..1 with v down; texture null for
    // flat colour. Indices in threes, or the vertices in threes when indices is null.
    void Draw(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
              BlendMode blend);

private:
    void Triangle(const Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, BlendMode blend);

    Target target_;
    Clip clip_;
    Sampling sampling_;
};

}  // namespace engine
