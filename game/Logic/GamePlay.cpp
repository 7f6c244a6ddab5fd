/*
 * Runs one jigsaw board, from loading its photo and dealing the pieces to the props and the
 * keyboard. A piece is found by its resting position, originalPos, which PieceAt compares with a
 * slot's position, a piece's home or the focus; this holds even while the piece is drawn
 * elsewhere. drawPieces holds the pieces still to place, and RemoveDraw is the way out of it,
 * telling the rules how many are left. Pointer, keys and props all end in calls on DrawPiece,
 * which moves the pieces.
 */
#include "game/Logic/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/TipGuide.h"

namespace game {

void GamePlay::Bind(engine::Binder& b) {
    b("icon", icon);
    b("blacks", blacks);
    b("drawPieces", drawPieces);
    b("tips", tips);
    b("originalTrans", originalTrans);
    b("dragParentTrans", dragParentTrans);
    b("tipGuide", tipGuide);
}

void GamePlay::OnCreate() { LoadPhoto(); }

void GamePlay::OnStart() { InitBoard(); }

void GamePlay::LoadPhoto() {
    const JigsawData& data = JigsawData::Instance();
    photoUrl_ = ContentServer::PhotoUrl(data.PhotoType, data.CurIconId);
    JigsawTextureLoader::Instance()->Load(photoUrl_, {this, &GamePlay::OnPhotoLoaded}, {this, &GamePlay::OnPhotoFailed});
}

void GamePlay::OnPhotoLoaded(std::shared_ptr<engine::Sprite> sprite) {
    // Set even when the template has no icon, so PhotoArrived speaks of the load and not of what
    // is on screen.
    photoArrived_ = true;
    if (icon) icon->sprite = std::move(sprite);
}

void GamePlay::OnPhotoFailed() { photoFailed.Invoke(); }

// The index given to InitData is the piece's place in the template's list, so it must be handed
// out before the shuffle. After it, the loop index is the slot where the piece starts, kept in
// dragId and matching that slot's blackID. Dealing stops at the shorter list: with 9 slots and 8
// pieces the last slot gets neither a number nor a piece.
void GamePlay::InitBoard() {
    for (int i = 0; i < static_cast<int>(drawPieces.size()); ++i)
        drawPieces[i]->InitData(originalTrans, dragParentTrans, i, this);
    drawPieces = Shuffle(drawPieces);
    for (int i = 0; i < static_cast<int>(blacks.size()) && i < static_cast<int>(drawPieces.size()); ++i) {
        blacks[i]->blackID = i;
        drawPieces[i]->SetNewData(blacks[i]->GetObject().transform.Position(), false);
        drawPieces[i]->dragId = i;
    }
    rules_.Start(static_cast<int>(blacks.size()), static_cast<int>(drawPieces.size()));
}

// A number that no slot carries closes nothing, but the markers still go and the steps are still
// checked.
void GamePlay::CheckDrag(int slot) {
    auto it = std::find_if(blacks.begin(), blacks.end(), [slot](Black* b) { return b->blackID == slot; });
    if (it != blacks.end()) (*it)->GetObject().SetActive(false);
    HideTip();
}

// Besides hiding the markers this asks the rules whether the steps have run out, so each CheckDrag
// on the board ends with that question too.
void GamePlay::HideTip() {
    for (Black* tip : tips) tip->GetObject().SetActive(false);
    if (tipGuide) tipGuide->Hide();
    rules_.CheckOutOfSteps();
}

void GamePlay::HighlightTarget(DrawPiece* piece) {
    if (piece == highlighted_) return;
    if (highlighted_) highlighted_->SetHighlight(false);
    highlighted_ = piece;
    if (highlighted_) highlighted_->SetHighlight(true);
}

// The highlight and the grab are dropped first, so neither keeps pointing at a piece that has left
// the list. Erasing keeps the order of the rest, on which the tip and hint props rely when they
// take the front piece. The count goes to the rules after the erase, so the last piece reports 0.
void GamePlay::RemoveDraw(DrawPiece* piece) {
    if (piece == highlighted_) HighlightTarget(nullptr);
    if (piece == picked_) picked_ = nullptr;
    auto it = std::find(drawPieces.begin(), drawPieces.end(), piece);
    if (it != drawPieces.end()) drawPieces.erase(it);
    rules_.PiecesLeft(static_cast<int>(drawPieces.size()));
}

DrawPiece* GamePlay::Focused() const { return focusShown_ ? PieceAt(focus_) : nullptr; }

DrawPiece* GamePlay::Picked() const {
    // A grab ends however the piece came down: a drop, a drag of it, a prop that moved it.
    return picked_ && picked_->GetObject().Parent() == dragParentTrans ? picked_ : nullptr;
}

bool GamePlay::BoardReachable() const {
    auto& events = GetEngine().GetService<engine::EventSystem>();
    if (events.Dragging() || !icon) return false;
    // Whatever a pointer would touch at the middle of the board: the board itself, or a panel
    // over it.
    engine::Object* hit = events.Raycast(icon->GetObject().rect.WorldCentre());
    // A hit on a child, such as a piece, counts as the board too, so the search climbs the
    // parents. A panel elsewhere in the tree never meets this object, and the keys then stay out
    // of the board.
    for (engine::Object* o = hit; o; o = o->Parent())
        if (o == &GetObject()) return true;
    return hit == nullptr;
}

void GamePlay::OnKey(engine::KeyEventData& e) {
    using engine::Key;
    const bool press = e.key == Key::Space || e.key == Key::Return;
    engine::Vec2 direction;
    if (e.key == Key::Left) direction = {-1, 0};
    if (e.key == Key::Right) direction = {1, 0};
    if (e.key == Key::Up) direction = {0, 1};
    if (e.key == Key::Down) direction = {0, -1};
    const bool arrow = direction.x != 0 || direction.y != 0;
    // Returning before e.used is set leaves the key to others: another key, one with Ctrl or Alt,
    // or one pressed while a panel covers the board.
    if ((!press && !arrow) || e.ctrl || e.alt || drawPieces.empty() || !BoardReachable()) return;
    e.used = true;
    if (!focusShown_ || !PieceAt(focus_)) {
        // The first key shows where the focus is; so does one after its piece went home.
        if (!focusShown_) {
            auto first = std::find_if(blacks.begin(), blacks.end(),
                                      [&](Black* b) { return PieceAt(b->GetObject().transform.Position()); });
            if (first == blacks.end()) return;
            focus_ = (*first)->GetObject().transform.Position();
            focusShown_ = true;
        }
        // Space or Return stops here, so a press never picks up a piece whose focus was not yet
        // visible. An arrow goes on and moves from this position in the same press.
        if (!arrow) {
            HighlightTarget(Focused());
            return;
        }
    }
    if (arrow)
        MoveFocus(direction);
    else
        PressFocused();
    // A held piece goes with the focus and marks it itself; the piece it would swap with is
    // outlined, as under a drag.
    DrawPiece* held = Picked();
    if (held && arrow) held->CarryTo(focus_);
    HighlightTarget(Focused() == held ? nullptr : Focused());
}

void GamePlay::MoveFocus(engine::Vec2 direction) {
    // The nearest piece that way, straight lines first, every one measured from where the focus
    // is before the move.
    const DrawPiece* nearest = nullptr;
    float best = 0;
    for (const DrawPiece* p : drawPieces) {
        engine::Vec2 d{p->originalPos.x - focus_.x, p->originalPos.y - focus_.y};
        float along = d.x * direction.x + d.y * direction.y;
        // Leaves out the pieces behind or level with the focus, and the one under it, whose
        // distance is 0.
        if (along < 1) continue;
        float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Sideways distance counts double. Going right, a piece at (100, 0) from the focus scores
        // 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the straight one wins although it
        // is farther along. On equal scores the earlier piece in the list stays.
        float score = along + 2 * across;
        if (!nearest || score < best) {
            best = score;
            nearest = p;
        }
    }
    if (nearest) focus_ = nearest->originalPos;
}

// The focus must rest on a piece: OnKey turns back earlier when it does not, so focused is not
// null here.
void GamePlay::PressFocused() {
    DrawPiece* focused = Focused();
    DrawPiece* picked = Picked();
    if (!picked) {
        picked_ = focused;
        if (picked_) picked_->PickUp();
        return;
    }
    // Cleared before the drop, so whatever DropAt calls on the board already finds nothing picked
    // up.
    picked_ = nullptr;
    // The drop a pointer released over the focused piece's middle would make.
    picked->DropAt(focused->GetObject().rect.WorldCentre());
}

void GamePlay::OnTipProp() {
    if (drawPieces.empty()) return;
    DrawPiece* first = drawPieces.front();
    auto home = std::find_if(tips.begin(), tips.end(), [&](Black* t) { return t->blackID == first->winId; });
    if (home != tips.end()) (*home)->GetObject().SetActive(true);
    // The piece's resting slot position, not its drawn one, which may be mid-movement.
    auto under = std::find_if(tips.begin(), tips.end(),
                              [&](Black* t) { return t->GetObject().transform.Position() == first->originalPos; });
    if (under != tips.end()) (*under)->GetObject().SetActive(true);
    if (tipGuide) tipGuide->Show(under != tips.end() ? *under : nullptr, home != tips.end() ? *home : nullptr);
}

DrawPiece* GamePlay::PieceAt(engine::Vec3 restingPosition) const {
    auto found = std::find_if(drawPieces.begin(), drawPieces.end(),
                              [&](DrawPiece* p) { return p->originalPos == restingPosition; });
    return found == drawPieces.end() ? nullptr : *found;
}

// Trades the front piece with the one resting on its home; when nothing rests there, nothing
// changes. Slot numbers and positions are both exchanged before either piece is checked, so each
// check sees the finished swap. With the front piece in slot 3 and its home at slot 0, it ends
// with dragId 0 and the other piece with 3.
void GamePlay::OnHintProp() {
    if (drawPieces.empty()) return;
    DrawPiece* a = drawPieces.front();
    DrawPiece* b = PieceAt(a->winPos);
    if (!b) return;
    std::swap(a->dragId, b->dragId);
    engine::Vec3 aWas = a->originalPos;
    a->SetNewData(b->originalPos, true);
    b->SetNewData(aWas, true);
    a->CheckDrag(true);
    b->CheckDrag(true);
}

void GamePlay::OnRandomProp() {
    if (drawPieces.empty()) return;
    std::vector<engine::Vec3> positions;
    // Taken before any piece moves, since SetNewData below would otherwise mix new places with old
    // ones. Shuffle then leaves no piece at its own index, so with two or more pieces each gets
    // another's place.
    for (DrawPiece* p : drawPieces) positions.push_back(p->originalPos);
    std::vector<DrawPiece*> order = Shuffle(drawPieces);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetNewData(positions[i], true);
    // Walks the shuffled copy, so a piece that leaves drawPieces during its check does not disturb
    // the loop.
    for (DrawPiece* p : order) p->CheckDrag(true);
}

}  // namespace game
