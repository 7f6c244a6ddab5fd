#pragma once

#include "boards/BoardLayout.h"

#include <string>

namespace assetgen {

// Writes a board template as the game's prefab JSON:
//   Board [GamePlay]
//     Frame, Icon (the whole photo)
//     Slots/Slot<i>  [Image silhouette] [Black]
//     Rests [RectClip]
//       Rest<i>      [Image soft shadow], cast on the board by the resting piece
//     Pieces [RectClip]
//       Piece<i>     [Image shape, hit by the pointer] [Mask] [HitSwitch] [DrawPiece]
//         Photo (the whole photo, placed so the piece shows its own part of it), Edge (the rim)
//     Tips [TipGuide]
//       Tip<i>       [Image marker] [Black], hidden
//       Arrow        [Image sliced arrow], hidden
//     DragLayer      (after the pieces, so a dragged piece draws above the others)
//       Shadow<i>    [Image soft shadow], hidden
//     Glows [RectClip]
//       Glow<i>      [Image outline glow], hidden
// Slots, Pieces and Tips share one rectangle and position, and Slot<i>, Piece<i> and Tip<i> one
// local position, all whole or half pixels: a piece at home lies exactly on its slot.
class BoardPrefab {
public:
    // Asset names as the prefab refers to them, without the extension.
    static std::string ShapeSprite(int templateNumber, int piece);
    static std::string SlotSprite(int templateNumber, int piece);
    static std::string EdgeSprite(int templateNumber, int piece);
    static std::string GlowSprite(int templateNumber, int piece);
    static std::string ShadowSprite(int templateNumber, int piece);
    static std::string MarkerSprite() { return "Levels/marker"; }
    static std::string HomeMarkerSprite() { return "Levels/marker_home"; }
    static std::string ArrowSprite() { return "Levels/tip_arrow"; }
    static std::string FrameSprite() { return "Levels/frame"; }
    static std::string PlaceholderSprite() { return "Levels/placeholder"; }
    static std::string FileName(int templateNumber);

    // The tip's arrow is arrowHeight high; the game sets its length.
    static std::string Text(const BoardLayout& layout, int frameSize, int markerSize, int arrowHeight);
};

}  // namespace assetgen
