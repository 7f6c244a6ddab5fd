#pragma once

#include "boards/BoardPainter.h"
#include "core/Generator.h"

#include <vector>

namespace assetgen {

// Pictures of the boards as the game shows them, made from the same art the templates use, to be
// looked at while working on the cut and the painting: every board solved over a made-up
// landscape photo, and every board in play with pieces swapped, some slots closed, one piece
// lifted off its slot and two tip markers lit. Not part of the game's assets.
class BoardPreview {
public:
    std::vector<GeneratedFile> Render() const;

    // A landscape with enough detail that misplaced pieces and seams stand out.
    Canvas TestPhoto() const;

private:
    struct Placement {
        int piece;
        int slot;
        Vec2 lift;  // extra offset, for a piece being dragged
    };
    Canvas Compose(const JigsawCut& cut, const std::vector<BoardPainter::PieceArt>& art, const Canvas& photo,
                   const std::vector<int>& openSlots, const std::vector<Placement>& placements, const std::vector<int>& tips) const;

    BoardPainter painter_;
};

}  // namespace assetgen
