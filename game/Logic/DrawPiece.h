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
    static constexpr float kMoveSeconds = 0.2f;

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
    void ReturnToPlace();
    void FinishPlacement();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}

    bool IsMoving() const;

    engine::Image* icon = nullptr;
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
};

}  // namespace game
