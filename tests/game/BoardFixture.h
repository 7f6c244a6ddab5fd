#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/driver/Driver.h"

namespace game {
class DrawPiece;
class GamePlay;
}  // namespace game

// The game scene opened straight away on a level of the given number, its photo served by the
// loopback content server, and a driver to play it through the real pointer path.
class BoardTest : public GameTest {
protected:
    void OpenLevel(int levelId, int photo = 7);
    void Settle();
    // Frames until no piece is moving.
    void WaitForMoves();
    void Run(const std::string& line);

    game::GamePlay* Board() const;
    std::vector<game::DrawPiece*> Pieces() const;
    // The piece resting on a slot position, or null.
    game::DrawPiece* PieceOnSlot(int slot) const;
    engine::Vec3 SlotPosition(int slot) const;
    std::string PathOf(const engine::Object& object) const { return object.Path(); }
    // A piece on one of the slots that can swap with the piece on slot 0 without either going
    // home; null when none of them can.
    game::DrawPiece* PartnerOfSlot0(const std::vector<int>& slots) const;
    // Drags pieces home, the first remaining one each time, until only `left` remain.
    void SolveDownTo(std::size_t left);
    // Drag a piece and release at a canvas point, through the input queue.
    void DragTo(const engine::Object& piece, engine::Vec2 canvasPoint);
    bool Active(const std::string& path) const;

    std::unique_ptr<engine::Driver> driver;
    std::string photoPath;
};
