#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

namespace engine {

// An axis-aligned box on the canvas (y up).
struct CanvasBox {
    Vec2 min, max;
    bool Intersects(const CanvasBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    CanvasBox Intersect(const CanvasBox& o) const;
    bool operator==(const CanvasBox&) const = default;
};

// One corner of a drawn triangle: canvas position, texture coordinate (0..1, v up) and colour.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// A rectangle of output pixels, rows top down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Overlaps(const PixelRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // Empty when they do not meet.
    PixelRect Intersect(const PixelRect& o) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// A rectangle on the canvas, y down.
struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CanvasRect&) const = default;
};

// A block of a picture's texels, rows top down.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TexelRect&) const = default;
};

// How drawn triangles combine with what is under them.
enum class BlendMode { Normal, Additive, Multiply };

// One corner of a recorded triangle: canvas position (y down), colour and texture coordinate
// (0..1, v down).
struct DrawVertex {
    float x = 0, y = 0;
    Color32 color;
    float u = 0, v = 0;
};

// One frame as a painter described it, for any backend to draw: flat fills and copies of blocks of
// texels into canvas rectangles, triangles, and the clip box in force, in canvas units with y down.
// Two lists are equal when drawing them gives the same picture: textures are compared by id and
// version, and held so that the list can still be drawn after the frame.
class DrawList {
public:
    // How far from the origin a copy's or fill's edges may lie, in canvas units: as far as the
    // backends' triangles may reach (2^24, past which a float no longer holds every whole pixel).
    static constexpr float kReach = float(1 << 24);

    struct Command {
        enum class Kind : std::uint8_t { Copy, Fill, Geometry, Clip };
        Kind kind = Kind::Fill;
        Color32 color;
        std::uint64_t textureId = 0, textureVersion = 0;
        TexelRect src;   // Copy: the texels
        CanvasRect box;  // Copy, Fill: where on the canvas
        CanvasBox clip;  // Clip: the box in force from here on
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
        BlendMode blend = BlendMode::Normal;                                     // Geometry
        // Copy: shown at another size than in the frame before, so drawn from its texels rather
        // than resampled for a size it passes through.
        bool resizing = false;

        bool operator==(const Command& o) const;
    };

    // Starts a frame painted for an output that shows a canvas unit as outputScale pixels.
    void Clear(float outputScale);
    // Triangles in canvas coordinates (texture null for flat colour): triangles[from, to) of the
    // indices, or all vertices in threes when there are none. Upright quads of normal blending are
    // recorded as copies of their texels: smoother, and far faster to draw in software.
    void AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      BlendMode blend);
    // A quad given by its corners in order lower-left, lower-right, upper-right, upper-left; an
    // unturned one is recorded as a copy (texel for texel) or a fill.
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    // The clip box in force from here on.
    void AddClip(const CanvasBox& box);
    void MarkResizing(std::size_t command, bool resizing) { commands_[command].resizing = resizing; }

    const std::vector<Command>& Commands() const { return commands_; }
    const Texture* TextureOf(std::size_t command) const { return textures_[command].get(); }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    float Scale() const { return scale_; }
    // The painter's calls that drew something (culling shows here).
    int DrawCalls() const { return drawCalls_; }
    // A flat opaque fill of the whole canvas drawn first is the scene's backdrop.
    const Command* Backdrop() const;
    // The clip box in force at each command.
    std::vector<CanvasBox> Clips() const;
    // The triangles of a geometry command, three vertex indices each (invalid ones left out).
    template <class Each>
    void ForEachTriangle(const Command& c, Each&& each) const {
        const int count = c.indexCount ? c.indexCount : c.vertexCount;
        for (int t = 0; t + 2 < count; t += 3) {
            int k[3];
            bool valid = true;
            for (int q = 0; q < 3; ++q) {
                k[q] = c.indexCount ? indices_[std::size_t(c.firstIndex + t + q)] : t + q;
                valid = valid && k[q] >= 0 && k[q] < c.vertexCount;
            }
            if (valid) each(k);
        }
    }
    // A geometry command's own vertex k.
    const DrawVertex& VertexOf(const Command& c, int k) const { return vertices_[std::size_t(c.firstVertex + k)]; }

    bool operator==(const DrawList& o) const;

private:
    Command& Add(Command::Kind kind, const Texture* texture);
    // Records triangles[from, to) of the indices (all vertices in threes when there are none).
    void AddGeometry(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                     std::size_t from, std::size_t to, BlendMode blend);
    // Records a copy of the texels src to the canvas box; a flat fill without a texture.
    void AddCopy(const Texture* texture, const CanvasRect& box, const TexelRect& src, Color color);

    std::vector<Command> commands_;
    std::vector<std::shared_ptr<const Texture>> textures_;  // one per command, null for none
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    float scale_ = 1;
    int drawCalls_ = 0;
};

}  // namespace engine
