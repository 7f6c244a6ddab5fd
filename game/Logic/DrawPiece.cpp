#include "game/Logic/DrawPiece.h"

#include <cmath>

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitSwitch.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectUtility.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Logic/GamePlay.h"

namespace game {

void DrawPiece::Bind(engine::Binder& b) {
    b("icon", icon);
    b("glow", glow);
    b("shadow", shadow);
    b("restShadow", restShadow);
}

void DrawPiece::OnCreate() {
    originalPos = winPos = GetObject().transform.Position();
    hitSwitch = GetObject().GetComponent<engine::HitSwitch>();
    shapeImage = GetObject().GetComponent<engine::Image>();
    if (shapeImage && shapeImage->sprite) shapeTexture = shapeImage->sprite->GetTexture();
    LoadPhoto();
}

void DrawPiece::InitData(engine::Object* board, engine::Object* drag, int id, GamePlay* play) {
    boardParent = board;
    dragParent = drag;
    winId = id;
    gamePlay = play;
}

void DrawPiece::SetHits(bool on) {
    if (hitSwitch) hitSwitch->SetHits(on);
}

bool DrawPiece::IsMoving() const { return engine::Tween::IsTweening(&GetObject()); }

void DrawPiece::SetNewData(engine::Vec3 position, bool moving) {
    engine::Object& self = GetObject();
    if (boardParent) self.SetParent(boardParent, true);
    originalPos = position;
    SetHits(true);
    // A new placement replaces a movement still under way, and puts a lifted piece down.
    engine::Tween::Kill(self);
    SetLifted(false);
    if (moving) {
        self.SetAsLastSibling();  // a piece on its way slides over the resting ones
        engine::Tween::Move(self, position, kMoveSeconds);
    } else {
        self.transform.SetPosition(position);
    }
    SyncRestShadow();
}

void DrawPiece::CheckDrag(bool delayed) {
    if (originalPos != winPos) return;
    home_ = true;
    SyncRestShadow();
    gamePlay->RemoveDraw(this);
    // Home is final: the piece can no longer be grabbed while it settles.
    SetHits(false);
    if (delayed) {
        Invoke(&DrawPiece::FinishPlacement, kMoveSeconds);
        return;
    }
    gamePlay->CheckDrag(winId);
    Snap();
}

void DrawPiece::FinishPlacement() {
    gamePlay->CheckDrag(winId);
    Snap();
}

void DrawPiece::Snap() {
    // The slot is closed and the piece out of the board's list already; what is left is looks: the
    // piece, drawn exactly over the photo it shows, pulses under its glow and then goes.
    engine::Object& self = GetObject();
    SetHighlight(false);
    engine::Tween::Kill(*this);
    lift_ = 0;
    SyncShadow();
    if (glow) {
        glow->transform.SetPosition(winPos);
        glow->SetActive(true);
        engine::Tween::Kill(*glow);
        glow->transform.SetLocalScale(engine::Vec3::One());
        if (auto* image = glow->GetComponent<engine::Image>()) {
            image->color.a = 1;
            engine::FadeTo(*image, 0, kSnapSeconds).SetEase(engine::Ease::InQuad);
        }
        engine::Tween::Scale(*glow, kSnapScale, kSnapSeconds / 2).SetEase(engine::Ease::OutQuad);
    }
    engine::Tween::Kill(self);
    engine::Tween::Scale(self, kSnapScale, kSnapSeconds / 2).SetEase(engine::Ease::OutQuad).OnComplete({this, [this] {
        engine::Tween::Scale(GetObject(), 1.0f, kSnapSeconds / 2)
            .SetEase(engine::Ease::InQuad)
            .OnComplete({this, [this] {
                if (glow) glow->SetActive(false);
                GetObject().Destroy();
            }});
    }});
}

void DrawPiece::OnUpdate() {
    // A piece sliding back under its shadow: the shadow follows it there.
    if (shadow && shadow->ActiveSelf()) SyncShadow();
    SyncRestShadow();
}

void DrawPiece::SyncRestShadow() {
    if (!restShadow) return;
    // Gone with the piece once it is home: from then on the photo shows there.
    bool show = !home_ && GetObject().Parent() != dragParent;
    if (restShadow->ActiveSelf() != show) restShadow->SetActive(show);
    if (!show) return;
    engine::Vec3 at = GetObject().transform.Position();
    restShadow->transform.SetPosition({at.x + kRestShadowOffset.x, at.y + kRestShadowOffset.y, at.z});
}

void DrawPiece::SetLifted(bool lifted) {
    float to = lifted ? 1.0f : 0.0f;
    engine::Tween::Kill(*this);
    if (lift_ == to) return;
    engine::Tween::Float(this, [this] { return lift_; }, [this](float v) { ApplyLift(v); }, to, kLiftSeconds)
        .SetEase(engine::Ease::InOutQuad);
}

void DrawPiece::ApplyLift(float lift) {
    lift_ = lift;
    float scale = 1 + (kLiftScale - 1) * lift_;
    GetObject().transform.SetLocalScale({scale, scale, 1});
    if (isDragging) FollowPointer();
    SyncShadow();
}

void DrawPiece::SyncShadow() {
    if (!shadow) return;
    // Only a piece above the board casts a shadow; on the board it would fall over the piece.
    bool show = lift_ > 0 && dragParent && GetObject().Parent() == dragParent;
    if (shadow->ActiveSelf() != show) shadow->SetActive(show);
    if (!show) return;
    engine::Vec3 at = GetObject().transform.Position();
    shadow->transform.SetPosition({at.x + kShadowOffset.x * lift_, at.y + kShadowOffset.y * lift_, at.z});
    shadow->transform.SetLocalScale(GetObject().transform.LocalScale());
    if (auto* image = shadow->GetComponent<engine::Image>()) image->color.a = kShadowAlpha * lift_;
}

void DrawPiece::SetHighlight(bool on) {
    if (!glow) return;
    if (on) {
        engine::Tween::Kill(*glow);
        glow->transform.SetPosition(originalPos);
        glow->transform.SetLocalScale(engine::Vec3::One());
        if (auto* image = glow->GetComponent<engine::Image>()) image->color.a = kHighlightAlpha;
    }
    glow->SetActive(on);
}

void DrawPiece::FollowPointer() {
    if (!hasPointer_) return;
    float scale = GetObject().transform.LocalScale().x;
    GetObject().transform.SetLocalPosition({pointer_.x - dragOffset.x * scale, pointer_.y - dragOffset.y * scale, 0});
    SyncShadow();
}

bool DrawPiece::IsMouseOverMaskedArea(const engine::PointerEventData& e) const {
    const engine::Rect& rect = GetObject().rect;
    if (!engine::RectUtility::RectangleContainsScreenPoint(rect, e.position, e.pressEventCamera)) return false;
    engine::Vec2 local;
    if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(rect, e.position, e.pressEventCamera, &local)) return false;
    if (!shapeTexture) return false;
    engine::Vec2 size = rect.Size();
    engine::Vec2 pivot = rect.Pivot();
    float u = (local.x + pivot.x * size.x) / size.x;
    float v = (local.y + pivot.y * size.y) / size.y;
    int px = static_cast<int>(std::floor(u * static_cast<float>(shapeTexture->Width())));
    int py = static_cast<int>(std::floor(v * static_cast<float>(shapeTexture->Height())));
    if (px < 0 || py < 0 || px >= shapeTexture->Width() || py >= shapeTexture->Height()) return false;
    return shapeTexture->Alpha(px, py) > 0;
}

void DrawPiece::LoadPhoto() {
    const JigsawData& data = JigsawData::Instance();
    JigsawTextureLoader::Instance()->Load(ContentServer::PhotoUrl(data.PhotoType, data.CurIconId),
                                          {this, &DrawPiece::OnPhotoLoaded});
}

void DrawPiece::OnPhotoLoaded(std::shared_ptr<engine::Sprite> sprite) {
    if (icon) icon->sprite = std::move(sprite);
}

void DrawPiece::OnBeginDrag(engine::PointerEventData& e) {
    // A drag begins once the pointer has gone a few pixels from the press: the grab is where it
    // was pressed, so the piece catches up with the pointer at once and never lags it.
    engine::PointerEventData press = e;
    press.position = e.pressPosition;
    isDragging = IsMouseOverMaskedArea(press);
    engine::RectUtility::ScreenPointToLocalPointInRectangle(GetObject().rect, e.pressPosition, e.pressEventCamera,
                                                            &dragOffset);
    Raise();
    HoldByKey(false);
    hasPointer_ = false;
    if (!isDragging) return;
    SetLifted(true);
    OnDrag(e);
}

void DrawPiece::Raise() {
    // The resting position stays the slot the piece lies on, or is moving to: a drag that starts
    // during a movement must not leave the piece between two slots for good.
    engine::Tween::Kill(GetObject());
    if (dragParent) GetObject().SetParent(dragParent, true);
    SetHits(false);
}

void DrawPiece::PickUp() {
    Raise();
    HoldByKey(true);
    // Lifted by a key, it still lies under the pointer to be grabbed.
    SetHits(true);
    SetLifted(true);
    CarryTo(originalPos);
}

void DrawPiece::CarryTo(engine::Vec3 position) {
    engine::Tween::Kill(GetObject());
    engine::Tween::Move(GetObject(), {position.x + kCarryRaise.x, position.y + kCarryRaise.y, position.z}, kCarrySeconds);
}

void DrawPiece::DropAt(engine::Vec2 canvasPoint) {
    SetHits(false);
    engine::PointerEventData e;
    e.position = e.pressPosition = canvasPoint;
    e.pointerCurrentRaycast = e.pointerEnter = GetEngine().GetService<engine::EventSystem>().Raycast(canvasPoint);
    Drop(e);
}

void DrawPiece::HoldByKey(bool on) {
    if (!dragParent) return;
    if (auto* clip = dragParent->GetComponent<engine::RectClip>()) clip->SetEnabled(on);
    if (auto* group = dragParent->GetComponent<engine::CanvasGroup>()) group->alpha = on ? kHeldAlpha : 1;
}

void DrawPiece::OnDrag(engine::PointerEventData& e) {
    if (!isDragging || !dragParent) return;
    engine::Vec2 local;
    if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(dragParent->rect, e.position, e.pressEventCamera, &local))
        return;
    pointer_ = local;
    hasPointer_ = true;
    FollowPointer();
    gamePlay->HighlightTarget(DropTarget(e));
}

DrawPiece* DrawPiece::DropTarget(const engine::PointerEventData& e) const {
    engine::Object* target = e.pointerCurrentRaycast;
    DrawPiece* other = target && target != &GetObject() ? target->GetComponent<DrawPiece>() : nullptr;
    return other && other->IsMouseOverMaskedArea(e) ? other : nullptr;
}

void DrawPiece::OnEndDrag(engine::PointerEventData& e) { Drop(e); }

void DrawPiece::Drop(const engine::PointerEventData& e) {
    gamePlay->HighlightTarget(nullptr);
    if (DrawPiece* other = DropTarget(e))
        SwapWith(*other);
    else
        ReturnToPlace();
    isDragging = false;
    hasPointer_ = false;
    SetLifted(false);
}

void DrawPiece::SwapWith(DrawPiece& other) {
    engine::Vec3 myPos = originalPos;
    std::swap(dragId, other.dragId);
    SetNewData(other.originalPos, false);
    other.SetNewData(myPos, true);
    // Destroys wait for the end of the frame, so other is still there after this one's check.
    CheckDrag(false);
    other.CheckDrag(false);
    gamePlay->Rules().TakeStep();
    gamePlay->HideTip();
    MusicMgr::Instance()->PlaySound(Sounds::Drag);
}

void DrawPiece::ReturnToPlace() {
    // The piece slides back over the others, still above the board, and lies down when it is there.
    engine::Object& self = GetObject();
    engine::Tween::Kill(self);
    engine::Tween::Move(self, originalPos, kMoveSeconds).OnComplete({this, [this] {
        if (boardParent) GetObject().SetParent(boardParent, true);
        SyncShadow();
    }});
    SetHits(true);
    MusicMgr::Instance()->PlaySound(Sounds::NoDrag);
}

}  // namespace game
