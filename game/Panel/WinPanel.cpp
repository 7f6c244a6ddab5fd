/*
 * Show resets the panel and starts its entrance, after which either pay button leads to
 * CollectCoins, the advertisement one by way of a reward that sets rewardDoubled first.
 * CollectCoins schedules the payment and then the close, so the bank is paid at 0.8 s and the
 * level result opens at 1.5 s. collected_ lets one collection through for each Show.
 */
#include "game/Data/GameState.h"
#include "game/Panel/WinPanel.h"

#include <algorithm>

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/Celebration.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/LevelResultPanel.h"
#include "game/Panel/PigBankPanel.h"

namespace game {

void WinPanel::Bind(engine::Binder& b) {
    b("continueBtn", continueBtn);
    b("adBtn", adBtn);
    b("pigBtn", pigBtn);
    b("allStar", allStar);
    b("pigBar", pigBar);
    b("pigBarText", pigBarText);
    b("coinGo", coinGo);
    b("rewardDoubled", rewardDoubled);
    b("card", card);
    b("dim", dim);
    b("confetti", confetti);
}

void WinPanel::OnCreate() {
    // The dimmer's own alpha is the target of its fade, and has to be read before BringInCard sets
    // it to 0.
    if (dim) dimAlpha_ = dim->color.a;
    if (continueBtn) continueBtn->AddListener({this, &WinPanel::CollectCoins});
    if (adBtn) adBtn->AddListener({this, &WinPanel::OnAdClick});
    if (pigBtn) pigBtn->AddListener({this, &WinPanel::OnPigClick});
    GameState::Current().balanceChanged.AddListener({this, &WinPanel::OnBalanceChanged});
}

void WinPanel::OnBalanceChanged(Balance balance) {
    if (balance == Balance::PigCoins) ShowPigBar();
}

void WinPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    MusicMgr::Instance()->PlaySound(Sounds::Win);
    // Hides the whole list, since it may hold more stars than the kStars that come in below.
    for (engine::Object* star : allStar)
        if (star) star->SetActive(false);
    for (int i = 0; i < kStars && i < static_cast<int>(allStar.size()); ++i) {
        engine::Object* star = allStar[i];
        if (!star) continue;
        // Stops a tween left from an earlier Show, which would work against the scale set next.
        engine::Tween::Kill(*star);
        star->transform.SetLocalScale({0, 0, 0});
        star->SetActive(true);
        // The delays are 0, 0.5 and 1 s, so each star starts as the one before it ends and the
        // last is in place at 1.5 s.
        engine::Tween::Scale(*star, 1.0f, kStarSeconds).SetDelay(i * kStarSeconds).SetEase(engine::Ease::OutBack);
    }
    ShowPigBar();
    rewardDoubled = false;
    // Cleared together with rewardDoubled, so that the next win can be collected again and starts
    // at the single amount.
    collected_ = false;
    SetPayButtons(true);
    BringInCard();
    if (confetti) confetti->Play();
}

void WinPanel::BringInCard() {
    if (dim) {
        engine::Tween::Kill(*dim);
        dim->color.a = 0;
        engine::FadeTo(*dim, dimAlpha_, kCardSeconds);
    }
    if (!card) return;
    engine::Tween::Kill(*card);
    card->transform.SetLocalScale({kCardStartScale, kCardStartScale, 1});
    engine::Tween::Scale(*card, 1.0f, kCardSeconds).SetEase(engine::Ease::OutBack);
    // The card grows in with or without a CanvasGroup; only the fade needs one.
    if (auto* group = card->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        engine::Tween::Float(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1,
                             kCardSeconds);
    }
}

void WinPanel::Hide() {
    UIPanel::Hide();
    GamePanelManager* hub = GamePanelManager::Ins;
    if (hub && hub->LevelResultPanel) hub->LevelResultPanel->Show();
}

void WinPanel::CollectCoins() {
    if (collected_) return;
    // Set before anything is scheduled, so that a second call cannot pay or close twice.
    collected_ = true;
    SetPayButtons(false);
    MusicMgr::Instance()->PlaySound(Sounds::Coin);
    // The flight is for show: without the coin or the bank button, the payment and the close still
    // follow.
    if (coinGo && pigBtn) {
        engine::Vec3 bank = pigBtn->GetObject().transform.Position();
        RewardFx::FlyCoins(*coinGo, GetObject(), coinGo->transform.Position(), {bank.x, bank.y, 0}, kFlyingCoins,
                           kCoinSpread, kCoinFlySeconds);
    }
    Invoke(&WinPanel::AddPigCoins, kCoinFlySeconds);
    Invoke(&WinPanel::Hide, kCloseSeconds);
}

void WinPanel::AddPigCoins() {
    // Reads rewardDoubled when the coins land, not when they are collected: 10 coins, or 20 after
    // a reward.
    GameState::Current().Add(Balance::PigCoins, rewardDoubled ? 2 * kPigCoinsPerWin : kPigCoinsPerWin);
}

void WinPanel::OnAdClick() {
    if (collected_) return;
    // Locked while the advertisement runs; a failed one gives the buttons back.
    SetPayButtons(false);
    JigsawAdMgr::Instance()->OpenRewardAd({this, [this](bool rewarded) {
        // Once the coins are collected, a late result must neither unlock the buttons nor double a
        // payment still on its way.
        if (collected_) return;
        if (!rewarded) {
            SetPayButtons(true);
            return;
        }
        // Has to come before CollectCoins, as the early return above ignores any reward that
        // arrives after collecting.
        rewardDoubled = true;
        CollectCoins();
    }});
}

void WinPanel::OnPigClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GamePanelManager* hub = GamePanelManager::Ins;
    if (hub && hub->PigBankPanel)
        hub->PigBankPanel->Show();
    else
        engine::Log::Info("No piggy bank panel in this scene");
}

void WinPanel::SetPayButtons(bool interactable) {
    if (continueBtn) continueBtn->SetInteractable(interactable);
    if (adBtn) adBtn->SetInteractable(interactable);
}

void WinPanel::ShowPigBar() {
    int pigCoin = JigsawData::Instance().PigCoin;
    // The bar stops at full when the fill goes past 1, while the text is made from the uncapped
    // coin number.
    if (pigBar) pigBar->fillAmount = std::min(1.0f, PigBankPanel::Fill(pigCoin));
    if (pigBarText) pigBarText->text = PigBankPanel::GaugeText(pigCoin);
}

}  // namespace game
