#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/OutputGeometry.h"
#include "engine/gfx/TexelAreas.h"

namespace engine {

// What the commands of a draw list touch and fill on an output, and so where two frames' pictures
// may differ and which commands need not be drawn at all. A flat opaque fill, and a copy of opaque
// texels, fill their pixels whatever lies below: what they fill of a change drawn before them is
// not seen, and what they hide entirely is not drawn. Transparent texels leave the pixels below as
// they were (except when multiplied), so a copy or a triangle touches only where it samples texels
// that are seen.
class Occlusion {
public:
    // Which commands and triangles of a list are seen on an output.
    struct Visibility {
        std::vector<std::uint8_t> hidden;  // per command
        // Per geometry command, its triangles still seen as a run of `indices` (first, count);
        // count -1: all of them.
        std::vector<std::pair<int, int>> triangles;
        std::vector<int> indices;
    };

    explicit Occlusion(TexelAreas& texels) : texels_(texels) {}

    // The output pixels where two lists' pictures may differ: empty when they cannot, none when the
    // whole output is best drawn again. Where both lists have as many commands they are compared
    // one for one, and of a picture's triangles only those that moved count; opaque pictures drawn
    // after every change, alike in both, hide what they fill.
    std::optional<PixelRect> Damage(const DrawList& now, const DrawList& before, const OutputGeometry& output);
    // What opaque pictures drawn later hide of a list's commands and triangles.
    Visibility Visible(const DrawList& list, const OutputGeometry& output);
    // The output pixels a command (or one triangle of it, given by its vertex indices) may change
    // within its clip, a pixel's margin included; none when it changes none.
    std::optional<PixelRect> Touched(const DrawList& list, std::size_t command, const CanvasBox& clip,
                                     const OutputGeometry& output, const int* triangle = nullptr);
    // The output pixels a command fills with opaque colour whatever lies below, if any.
    std::optional<PixelRect> Cover(const DrawList& list, std::size_t command, const CanvasBox& clip,
                                   const OutputGeometry& output);

private:
    // Pixel rectangles that opaque pictures fill, and what they leave of another rectangle.
    class Covers {
    public:
        void Add(const PixelRect& r) {
            if (!r.Empty()) rects_.push_back(r);
        }
        bool Empty() const { return rects_.empty(); }
        // The parts of rect that no cover fills, added to out.
        void Uncovered(const PixelRect& rect, std::vector<PixelRect>& out);
        bool Hide(const PixelRect& rect);

    private:
        // A rectangle cut into this many parts is kept as it is: drawing a little more is cheaper.
        static constexpr std::size_t kMostPieces = 32;
        std::vector<PixelRect> rects_, pieces_, next_, left_;
    };

    // The canvas box (y down: left, top, right, bottom) around what one triangle of a geometry
    // command draws: around its corners, cut to where it samples texels that are seen when the
    // others leave the pixels below as they were. False when it draws nothing.
    bool TriangleBounds(const DrawList& list, std::size_t command, const int* triangle, float (&box)[4]);

    TexelAreas& texels_;
};

}  // namespace engine
