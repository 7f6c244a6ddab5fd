#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class HitSwitch;
class Image;
class Sprite;
class Texture;
struct PointerEventData;
}  // namespace engine

namespace game {

class GamePlay;

// One shaped piece. It rests on a slot position; dropped on another piece the two swap; a piece
// whose resting position is its home position leaves the board. Grabbing and dropping test the
// alpha of the piece's shape, so the transparent corners of its rectangle are not the piece.
class DrawPiece : public engine::Cloneable<DrawPiece>,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerClickHandler {
public:
    void OnUpdate() override;
    static constexpr float kMoveSeconds = 0.2f;
    // A lifted piece grows a little and casts a soft shadow, both eased in and out.
    static constexpr float kLiftScale = 1.05f;
    static constexpr float kLiftSeconds = 0.12f;
    static constexpr float kShadowAlpha = 0.45f;
    static constexpr engine::Vec2 kShadowOffset{10, -16};
    // A piece resting on the board casts a short shadow on it, seen where a slot lies bare.
    static constexpr engine::Vec2 kRestShadowOffset{6, -9};
    // A piece that reaches home glows on its slot and pulses before it leaves.
    static constexpr float kSnapSeconds = 0.3f;
    static constexpr float kSnapScale = 1.08f;
    static constexpr float kHighlightAlpha = 0.9f;
    // A piece held by key floats up and to the left of the slot it is over, its shadow falling
    // on the slot: the focus alone only outlines a piece.
    static constexpr float kCarrySeconds = 0.12f;
    static constexpr engine::Vec2 kCarryRaise{-8, 12};
    // A piece held by key lets what lies below show through it.
    static constexpr float kHeldAlpha = 0.8f;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    void InitData(engine::Object* boardParent, engine::Object* dragParent, int winId, GamePlay* gamePlay);
    // Puts the piece on a board position, at once or moving there over 0.2 s.
    void SetNewData(engine::Vec3 position, bool moving);
    // Removes the piece when it rests at home; delayed, the slot closes once the move has ended.
    void CheckDrag(bool delayed);
    bool IsMouseOverMaskedArea(const engine::PointerEventData& e) const;
    void LoadPhoto();
    void OnPhotoLoaded(std::shared_ptr<engine::Sprite> sprite);
    // Slides a refused drop back to its slot, over the move a swap takes.
    void ReturnToPlace();
    // The swap of a drop on another piece: one step, whatever the pointer or key that asked.
    void SwapWith(DrawPiece& other);
    // The piece a drop at this pointer would swap with, or null when the drop would be refused.
    DrawPiece* DropTarget(const engine::PointerEventData& e) const;
    void FinishPlacement();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}

    bool IsMoving() const;
    // The keyboard's grab: the piece lifts where it lies, as a drag would lift it, and the drag
    // layer keeps it inside the board while it is held so.
    void PickUp();
    // A piece held by key goes with the focus, raised over the board position it is on.
    void CarryTo(engine::Vec3 position);
    // The keyboard's drop: the one a pointer released at this canvas point would make, the held
    // piece itself out of the way.
    void DropAt(engine::Vec2 canvasPoint);
    // The end of a drag or of a keyboard grab: a swap with the piece under the pointer when a drop
    // there is accepted, else the slide back.
    void Drop(const engine::PointerEventData& e);
    // Lifts the piece off the board (eased) or lets it down.
    void SetLifted(bool lifted);
    float Lift() const { return lift_; }
    // The outline glow that marks the piece as the drop target (or the keyboard's focus).
    void SetHighlight(bool on);

    engine::Image* icon = nullptr;
    engine::Object* glow = nullptr;
    engine::Object* shadow = nullptr;
    engine::Object* restShadow = nullptr;
    engine::Vec3 originalPos;
    engine::Vec3 winPos;
    engine::Vec2 dragOffset;
    engine::Object* boardParent = nullptr;
    engine::Object* dragParent = nullptr;
    engine::HitSwitch* hitSwitch = nullptr;
    GamePlay* gamePlay = nullptr;
    engine::Image* shapeImage = nullptr;
    std::shared_ptr<engine::Texture> shapeTexture;
    bool isDragging = false;
    int winId = 0;
    int dragId = 0;

private:
    void SetHits(bool on);
    // While a piece is held by key the drag layer clips it to the board and fades it; a pointer
    // drag may take a piece anywhere.
    void HoldByKey(bool on);
    // Above the board, hits off, so that what lies below can be seen through it.
    void Raise();
    void ApplyLift(float lift);
    // Keeps the grabbed point under the pointer, whatever the lift's scale.
    void FollowPointer();
    void SyncShadow();
    // Keeps the resting shadow under the piece while it lies on the board, or moves on it.
    void SyncRestShadow();
    // The glow and pulse of a piece at home, after which its object goes.
    void Snap();

    float lift_ = 0;
    bool home_ = false;
    engine::Vec2 pointer_;
    bool hasPointer_ = false;
};

}  // namespace game
