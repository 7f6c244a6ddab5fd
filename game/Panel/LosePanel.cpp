/*
 * Offers a way on after the steps run out: pay coins for more steps, or give up and move to
 * ReStartPanel. Both ways hide this panel, which also lets the hub's OpenPanel see the board as
 * free again.
 */
#include "game/Data/GameState.h"
#include "game/Panel/LosePanel.h"

#include <string>

#include "engine/core/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Logic/GameManager.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/ReStartPanel.h"
#include "game/Panel/TipPanel.h"

namespace game {

void LosePanel::Bind(engine::Binder& b) {
    b("hideBtn", hideBtn);
    b("reviveBtn", reviveBtn);
}

void LosePanel::OnCreate() {
    if (hideBtn) hideBtn->AddListener({this, &LosePanel::OnGiveUpClick});
    if (reviveBtn) reviveBtn->AddListener({this, &LosePanel::OnReviveClick});
}

void LosePanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    MusicMgr::Instance()->PlaySound(Sounds::Fail);
    if (!reviveBtn) return;
    // The button is only dimmed, not disabled, so a press without enough coins still reaches
    // OnReviveClick and its message. Exactly kReviveCost coins are enough.
    if (auto* look = reviveBtn->GetObject().GetComponent<engine::CanvasGroup>())
        look->alpha = JigsawData::Instance().CoinCount < kReviveCost ? kUnaffordableAlpha : 1.0f;
}

void LosePanel::OnReviveClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    JigsawData& data = JigsawData::Instance();
    GamePanelManager* hub = GamePanelManager::Ins;
    // Checked again at the press, since the dimming only reflects the coins held when the panel
    // opened. On refusal the panel stays open, so giving up is still possible.
    if (data.CoinCount < kReviveCost) {
        if (hub && hub->TipPanel) hub->TipPanel->Show(std::string(kNoGoldMessage));
        return;
    }
    GameState::Current().Spend(Balance::Coins, kReviveCost);
    if (GameManager::Ins) GameManager::Ins->AddSteps(kReviveSteps);
    Hide();
}

void LosePanel::OnGiveUpClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    Hide();
    GamePanelManager* hub = GamePanelManager::Ins;
    if (hub && hub->ReStartPanel) hub->ReStartPanel->Show();
}

}  // namespace game
