/*
 * Shows the piggy bank's content against its threshold and moves coins in and out of it. The click
 * handlers change only the balances in GameState; the labels, the gauge and the collect button are
 * redrawn by UpdatePig, which runs on every show and whenever balanceChanged reports PigCoins.
 */
#include "game/Panel/PigBankPanel.h"

#include <string>

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/Scenes.h"
#include "game/Panel/Main_UISystem.h"

namespace game {

void PigBankPanel::Bind(engine::Binder& b) {
    b("hideBtn", hideBtn);
    b("getBtn", getBtn);
    b("adBtn", adBtn);
    b("pigBar", pigBar);
    b("pigCoinText", pigCoinText);
    b("pigBarText", pigBarText);
    b("pig", pig);
    b("coinGo", coinGo);
}

void PigBankPanel::OnCreate() {
    if (hideBtn) hideBtn->AddListener({this, &PigBankPanel::Hide});
    if (getBtn) getBtn->AddListener({this, &PigBankPanel::GetClick});
    if (adBtn) adBtn->AddListener({this, &PigBankPanel::AdClick});
    GameState::Current().balanceChanged.AddListener({this, &PigBankPanel::OnBalanceChanged});
}

void PigBankPanel::OnBalanceChanged(Balance balance) {
    if (balance == Balance::PigCoins) UpdatePig();
}

void PigBankPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    UpdatePig();
    sceneIndex = GetEngine().Scenes().ActiveSceneIndex();
}

void PigBankPanel::UpdatePig() {
    int pigCoin = JigsawData::Instance().PigCoin;
    if (pigCoinText) pigCoinText->text = std::to_string(pigCoin);
    if (pigBar) pigBar->fillAmount = Fill(pigCoin);
    if (pigBarText) pigBarText->text = GaugeText(pigCoin);
    // The threshold is applied here, through the button: at 299 coins it is disabled, at 300
    // enabled. GetClick itself pays out whatever the bank holds.
    if (getBtn) getBtn->SetInteractable(pigCoin >= kThreshold);
}

void PigBankPanel::GetClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GameState& state = GameState::Current();
    // The payout is read from the bank before the bank is set to 0; in the opposite order nothing
    // would be added.
    state.Add(Balance::Coins, state.Get(Balance::PigCoins));
    state.Set(Balance::PigCoins, 0);
    // The game scene shows no coin balance for the coins to fly to.
    if (sceneIndex == Scenes::kMainMenu && Main_UISystem::Ins && getBtn)
        Main_UISystem::Ins->FlyCoinsFrom(getBtn->GetObject());
}

void PigBankPanel::AdClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    JigsawAdMgr::Instance()->OpenRewardAd({this, &PigBankPanel::AdResult});
}

void PigBankPanel::AdResult(bool watched) {
    if (!watched) return;
    // The coins are credited before the effect and do not depend on it, so a missing coinGo, pig
    // or adBtn costs only the animation. From 210 coins, one ad's 90 reach the threshold.
    GameState::Current().Add(Balance::PigCoins, kAdCoins);
    if (coinGo && pig && adBtn) {
        engine::Vec3 into = pig->transform.Position();
        RewardFx::FlyCoins(*coinGo, GetObject(), adBtn->GetObject().transform.Position(), {into.x, into.y, 0});
    }
}

}  // namespace game
