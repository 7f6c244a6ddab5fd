#pragma once

#include "core/Generator.h"
#include "core/Vec2.h"

#include <string>
#include <vector>

namespace assetgen {

// The ten covers of a character: jigsaw tiles in two columns and five rows that together hide the
// character's box (880 x 1320 skeleton units around its middle), numbered from the bottom row up,
// left to right, so the feet show first and the face last. Each tile is its own skeleton,
// Cover<i>.json, whose animation "Cover<i>" holds it still; all ten share one page, Covers.png.
// Part<i>.png is the tile as a still picture.
// Tiles are drawn at half resolution and shown at full size.
class RoleCoverPainter {
public:
    static constexpr int kParts = 10;
    static constexpr float kBoxWidth = 880;
    static constexpr float kBoxHeight = 1320;

    // Centre of part i's cell from the box's middle, y up.
    static Vec2 CellCentre(int part);
    // The size a tile (cell and knobs) is shown at.
    static Vec2 TileSize();

    static std::vector<GeneratedFile> Generate(int role, const std::string& folder);
};

}  // namespace assetgen
