#include "game/Logic/DrawPiece.h"

#include <cmath>

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/HitSwitch.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectUtility.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Logic/GamePlay.h"
#include "game/Panel/GamePanelManager.h"

namespace game {

void DrawPiece::Bind(engine::Binder& b) { b("icon", icon); }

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
    // A new placement replaces a movement still under way.
    engine::Tween::Kill(self);
    if (moving) {
        self.SetAsLastSibling();  // a piece on its way slides over the resting ones
        engine::Tween::Move(self, position, kMoveSeconds);
    } else {
        self.transform.SetPosition(position);
    }
}

void DrawPiece::CheckDrag(bool delayed) {
    if (originalPos != winPos) return;
    gamePlay->RemoveDraw(this);
    // Home is final: the piece can no longer be grabbed while it settles.
    SetHits(false);
    if (delayed) {
        Invoke(&DrawPiece::FinishPlacement, kMoveSeconds);
        return;
    }
    gamePlay->CheckDrag(winId);
    GetObject().Destroy();
}

void DrawPiece::FinishPlacement() {
    gamePlay->CheckDrag(winId);
    GetObject().Destroy();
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
    isDragging = IsMouseOverMaskedArea(e);
    engine::RectUtility::ScreenPointToLocalPointInRectangle(GetObject().rect, e.position, e.pressEventCamera, &dragOffset);
    // The resting position stays the slot the piece lies on, or is moving to: a drag that starts
    // during a movement must not leave the piece between two slots for good.
    engine::Tween::Kill(GetObject());
    if (dragParent) GetObject().SetParent(dragParent, true);
    SetHits(false);
}

void DrawPiece::OnDrag(engine::PointerEventData& e) {
    if (!isDragging || !dragParent) return;
    engine::Vec2 local;
    if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(dragParent->rect, e.position, e.pressEventCamera, &local))
        return;
    GetObject().transform.SetLocalPosition({local.x - dragOffset.x, local.y - dragOffset.y, 0});
}

void DrawPiece::OnEndDrag(engine::PointerEventData& e) {
    engine::Object* target = e.pointerCurrentRaycast;
    DrawPiece* other = target && target != &GetObject() ? target->GetComponent<DrawPiece>() : nullptr;
    if (other && other->IsMouseOverMaskedArea(e)) {
        engine::Vec3 myPos = originalPos;
        std::swap(dragId, other->dragId);
        SetNewData(other->originalPos, false);
        other->SetNewData(myPos, true);
        // Destroys wait for the end of the frame, so other is still there after this one's check.
        CheckDrag(false);
        other->CheckDrag(false);
        --JigsawDynamicData::StepCount;
        if (auto* hub = GamePanelManager::Ins) hub->UpdateStep();
        gamePlay->HideTip();
        MusicMgr::Instance()->PlaySound(Sounds::Drag);
    } else {
        ReturnToPlace();
    }
    isDragging = false;
}

void DrawPiece::ReturnToPlace() {
    if (boardParent) GetObject().SetParent(boardParent, true);
    GetObject().transform.SetPosition(originalPos);
    SetHits(true);
    MusicMgr::Instance()->PlaySound(Sounds::NoDrag);
}

}  // namespace game
