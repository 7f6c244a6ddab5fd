#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/core/Vec.h"
#include "engine/ui/KeyHandlers.h"
#include "game/Logic/BoardRules.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class Black;
class DrawPiece;
class TipGuide;

// One board: the level photo under the slots, the pieces still to place and the tip markers. Its
// rules (steps, pieces home, won, lost) tell their events to whoever listens. The root component
// of every board template.
//
// On a keyboard the arrows move a focus over the pieces; Space or Return picks the focused piece
// up and, on another piece, drops it there: the drop a pointer would make at that piece's centre,
// with the same rules and cost. The keys reach the board only where a pointer could.
class GamePlay : public engine::Cloneable<GamePlay>, public engine::IKeyHandler {
public:
    static constexpr const char* kPhotoFailedMessage = "The photo could not be loaded";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;

    void LoadPhoto();
    void OnPhotoLoaded(std::shared_ptr<engine::Sprite> sprite);
    // The board stays without its photo and says so to whoever listens (the HUD's toast); the
    // player leaves through pause.
    void OnPhotoFailed();
    const std::string& PhotoUrl() const { return photoUrl_; }
    bool PhotoArrived() const { return photoArrived_; }
    void InitBoard();
    // A copy in which no element keeps its place (for two or more elements).
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list);
    // Closes the slot with that number and hides the tip markers.
    void CheckDrag(int slot);
    void HideTip();
    void RemoveDraw(DrawPiece* piece);
    // Marks the piece a dragged one would swap with; null marks none.
    void HighlightTarget(DrawPiece* piece);
    DrawPiece* Highlighted() const { return highlighted_; }
    // The piece resting on a board position (wherever it is drawn while it moves), or null.
    DrawPiece* PieceAt(engine::Vec3 restingPosition) const;

    void OnKey(engine::KeyEventData& e) override;
    // The piece under the keyboard's focus, and the one it picked up (null when none).
    DrawPiece* Focused() const;
    DrawPiece* Picked() const;

    void OnTipProp();
    void OnHintProp();
    void OnRandomProp();

    BoardRules& Rules() { return rules_; }
    const BoardRules& Rules() const { return rules_; }
    engine::Signal<> photoFailed;

    engine::Image* icon = nullptr;
    std::vector<Black*> blacks;
    std::vector<DrawPiece*> drawPieces;
    std::vector<Black*> tips;
    engine::Object* originalTrans = nullptr;
    engine::Object* dragParentTrans = nullptr;
    // Tells the two tip markers apart while they show.
    TipGuide* tipGuide = nullptr;

private:
    BoardRules rules_;
    std::string photoUrl_;
    bool photoArrived_ = false;
    bool BoardReachable() const;
    void MoveFocus(engine::Vec2 direction);
    void PressFocused();

    DrawPiece* highlighted_ = nullptr;
    // A board position rather than a piece: pieces come and go under it.
    engine::Vec3 focus_;
    bool focusShown_ = false;
    DrawPiece* picked_ = nullptr;
};

template <class T>
std::vector<T> GamePlay::Shuffle(const std::vector<T>& list) {
    std::vector<T> copy = list;
    auto& random = engine::Engine::Current().Rng();
    for (int i = static_cast<int>(copy.size()) - 1; i >= 1; --i) {
        int j = random.Range(0, i);  // never i itself, so nothing stays where it was
        std::swap(copy[i], copy[j]);
    }
    return copy;
}

}  // namespace game
