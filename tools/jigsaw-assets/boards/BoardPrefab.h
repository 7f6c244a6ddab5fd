#pragma once

#include "boards/BoardLayout.h"

#include <string>

namespace assetgen {

// Writes a board template as the game's prefab JSON:
//   Board [GamePlay]
//     Frame, Icon (the whole photo)
//     Slots/Slot<i>  [Image silhouette] [Black]
//     Pieces [RectClip]
//       Piece<i>     [Image shape, hit by the pointer] [Mask] [HitSwitch] [DrawPiece]
//         Photo (the whole photo, placed so the piece shows its own part of it), Edge (the rim)
//     Tips/Tip<i>    [Image marker] [Black], hidden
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
    static std::string FrameSprite() { return "Levels/frame"; }
    static std::string PlaceholderSprite() { return "Levels/placeholder"; }
    static std::string FileName(int templateNumber);

    static std::string Text(const BoardLayout& layout, int frameSize, int markerSize);
};

}  // namespace assetgen
