#include "game/Logic/GamePlay.h"

#include <algorithm>

#include "engine/core/Binder.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/LosePanel.h"
#include "game/Panel/TipPanel.h"
#include "game/Panel/WinPanel.h"

namespace game {

void GamePlay::Bind(engine::Binder& b) {
    b("icon", icon);
    b("blacks", blacks);
    b("drawPieces", drawPieces);
    b("tips", tips);
    b("originalTrans", originalTrans);
    b("dragParentTrans", dragParentTrans);
}

void GamePlay::OnCreate() { LoadPhoto(); }

void GamePlay::OnStart() { InitBoard(); }

void GamePlay::LoadPhoto() {
    const JigsawData& data = JigsawData::Instance();
    photoUrl_ = ContentServer::PhotoUrl(data.PhotoType, data.CurIconId);
    JigsawTextureLoader::Instance()->Load(photoUrl_, {this, &GamePlay::OnPhotoLoaded}, {this, &GamePlay::OnPhotoFailed});
}

void GamePlay::OnPhotoLoaded(std::shared_ptr<engine::Sprite> sprite) {
    photoArrived_ = true;
    if (icon) icon->sprite = std::move(sprite);
}

void GamePlay::OnPhotoFailed() {
    if (auto* hub = GamePanelManager::Ins; hub && hub->TipPanel) hub->TipPanel->Show(std::string(kPhotoFailedMessage));
}

void GamePlay::InitBoard() {
    for (int i = 0; i < static_cast<int>(drawPieces.size()); ++i)
        drawPieces[i]->InitData(originalTrans, dragParentTrans, i, this);
    drawPieces = Shuffle(drawPieces);
    for (int i = 0; i < static_cast<int>(blacks.size()) && i < static_cast<int>(drawPieces.size()); ++i) {
        blacks[i]->blackID = i;
        drawPieces[i]->SetNewData(blacks[i]->GetObject().transform.Position(), false);
        drawPieces[i]->dragId = i;
    }
}

void GamePlay::CheckDrag(int slot) {
    auto it = std::find_if(blacks.begin(), blacks.end(), [slot](Black* b) { return b->blackID == slot; });
    if (it != blacks.end()) (*it)->GetObject().SetActive(false);
    HideTip();
}

void GamePlay::HideTip() {
    for (Black* tip : tips) tip->GetObject().SetActive(false);
    // The swap that completes the board may also take the last step: a won board is never lost.
    if (JigsawDynamicData::StepCount == 0 && !drawPieces.empty())
        if (auto* hub = GamePanelManager::Ins; hub && hub->LosePanel) hub->LosePanel->Show();
}

void GamePlay::HighlightTarget(DrawPiece* piece) {
    if (piece == highlighted_) return;
    if (highlighted_) highlighted_->SetHighlight(false);
    highlighted_ = piece;
    if (highlighted_) highlighted_->SetHighlight(true);
}

void GamePlay::RemoveDraw(DrawPiece* piece) {
    if (piece == highlighted_) HighlightTarget(nullptr);
    auto it = std::find(drawPieces.begin(), drawPieces.end(), piece);
    if (it != drawPieces.end()) drawPieces.erase(it);
    if (drawPieces.empty())
        if (auto* hub = GamePanelManager::Ins; hub && hub->WinPanel) hub->WinPanel->Show();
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
}

DrawPiece* GamePlay::PieceAt(engine::Vec3 restingPosition) const {
    auto found = std::find_if(drawPieces.begin(), drawPieces.end(),
                              [&](DrawPiece* p) { return p->originalPos == restingPosition; });
    return found == drawPieces.end() ? nullptr : *found;
}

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
    for (DrawPiece* p : drawPieces) positions.push_back(p->originalPos);
    std::vector<DrawPiece*> order = Shuffle(drawPieces);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetNewData(positions[i], true);
    for (DrawPiece* p : order) p->CheckDrag(true);
}

}  // namespace game
