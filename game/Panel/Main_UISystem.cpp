/*
 * Keeps the menu's counters and role picture in step with the player record and decides which
 * panel opens at the start and on the back key. Balance changes arrive as events from the current
 * GameState and are turned into text updates, which read the amounts from JigsawData again. Coins
 * are counted up or down by a tween once the menu has started, while stars are always written at
 * once. Panels and texts are bound by name and may be absent, so they are tested before use.
 */
#include "game/Panel/Main_UISystem.h"

#include <memory>
#include <string>

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTweens.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Logic/GameManager.h"
#include "game/Panel/ChangePanel.h"
#include "game/Panel/CheckInPanel/CheckInPanel.h"
#include "game/Panel/ExitPanel.h"
#include "game/Panel/MainPanel.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanel.h"
#include "game/Panel/PigBankPanel.h"
#include "game/Panel/SelectWomanPanel.h"
#include "game/Panel/SetPanel.h"
#include "game/Panel/ShopPropPanel.h"
#include "game/Panel/TipPanel.h"

namespace game {

void Main_UISystem::Bind(engine::Binder& b) {
    b("TipPanel", TipPanel);
    b("ExitPanel", ExitPanel);
    b("SetPanel", SetPanel);
    b("PigBankPanel", PigBankPanel);
    b("MainPanel", MainPanel);
    b("SelectWomanPanel", SelectWomanPanel);
    b("DatePanel", DatePanel);
    b("ShopPropPanel", ShopPropPanel);
    b("CheckInPanel", CheckInPanel);
    b("ChangePanel", ChangePanel);
    b("ShowPhotoPanel", ShowPhotoPanel);
    b("PhotoPanel", PhotoPanel);
    b("DynamicRolePanel", DynamicRolePanel);
    b("ShowRolePanel", ShowRolePanel);
    b("coinText", coinText);
    b("starText", starText);
    b("setBtn", setBtn);
    b("icon", icon);
    b("flights", flights);
    b("flightCoin", flightCoin);
    b("coinTarget", coinTarget);
    b("iconNote", iconNote);
}

void Main_UISystem::OnCreate() {
    Ins = this;
    if (setBtn) setBtn->AddListener({this, &Main_UISystem::SetClick});
    GameState::Current().balanceChanged.AddListener({this, &Main_UISystem::OnBalanceChanged});
}

void Main_UISystem::OnBalanceChanged(Balance balance) {
    if (balance == Balance::Coins) UpdateCoin();
    if (balance == Balance::Stars) StarTextChanged();
}

void Main_UISystem::OnStart() {
    // UpdateCoin has to run before started_ is set: that first call writes the balance directly,
    // and later ones animate it.
    SetRoleIcon();
    UpdateCoin();
    started_ = true;
    StarTextChanged();
    const JigsawData& data = JigsawData::Instance();
    GameManager::PrepareTemplateFor(data.LevelId);
    // Before the :: the name CheckInPanel finds the class, elsewhere in this line the member
    // pointer that hides it. The check-in and the character guide are decided independently, so
    // one start can show both.
    if (CheckInPanel && CheckInPanel::OpenOn(GetEngine().GetClock().Today())) CheckInPanel->Show();
    if (!data.IsGuide) {
        if (DynamicRolePanel)
            DynamicRolePanel->Show();
        else
            engine::Log::Info("The menu has no character panel yet; the character guide is skipped");
    }
}

void Main_UISystem::OnUpdate() {
    if (GetEngine().GetService<engine::EventSystem>().BackPressed()) OnBackKey();
}

void Main_UISystem::OnDestroy() {
    // If another hub has published itself in the meantime, its entry must stay; a plain reset
    // would cut the panels off from it.
    if (Ins == this) Ins = nullptr;
}

void Main_UISystem::UpdateCoin() {
    if (!coinText) return;
    const int coins = JigsawData::Instance().CoinCount;
    if (!started_) {
        coinText->text = std::to_string(coins);
        return;
    }
    // A count already on its way to this balance goes on at its pace.
    if (countingTo_ == coins && engine::Tween::IsTweening(*coinText)) return;
    // The target alone cannot tell that a count is running: after a direct write of 50 at the
    // start countingTo_ is still 0, so a drop to 0 coins would look already on its way. That is
    // why the test above also asks for a live tween.
    countingTo_ = coins;
    engine::CountTo(*coinText, coins, RewardFx::kCountSeconds);
}

void Main_UISystem::FlyCoinsFrom(const engine::Object& source) {
    if (!flights || !flightCoin || !coinTarget) return;
    // The character panel covers the counter: no coins fly to a place the player cannot see.
    if (DynamicRolePanel && DynamicRolePanel->GetObject().ActiveSelf()) return;
    const engine::Vec3 to = coinTarget->transform.Position();
    // The target takes just x and y from the counter and ends at depth 0.
    RewardFx::FlyCoins(*flightCoin, *flights, source.transform.Position(), {to.x, to.y, 0});
}

void Main_UISystem::StarTextChanged() {
    if (starText) starText->text = std::to_string(JigsawData::Instance().StarCount);
}

void Main_UISystem::SetRoleIcon() {
    const JigsawData& data = JigsawData::Instance();
    // The note and the photo exclude each other: at LevelId 0 or below the note shows and no
    // picture is requested.
    if (iconNote) iconNote->SetActive(data.LevelId <= 0);
    if (data.LevelId <= 0 || !icon) return;
    // The sprite is set in a callback, so until it runs the icon keeps the picture it had.
    JigsawTextureLoader::Instance()->Load(ContentServer::PhotoUrl(data.LastPhotoType, data.LastIconId),
                                          {icon, [image = icon](std::shared_ptr<engine::Sprite> sprite) {
                                              image->sprite = std::move(sprite);
                                          }});
}

void Main_UISystem::SetClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    if (SetPanel) SetPanel->Show();
}

void Main_UISystem::OnBackKey() {
    // An unbound panel counts as closed.
    auto open = [](const UIPanel* panel) { return panel && panel->GetObject().ActiveSelf(); };
    // The order of the list is the order of closing, one panel for each press: with settings and
    // the shop both open, the first press closes settings and leaves the shop to the next.
    for (UIPanel* panel : std::initializer_list<UIPanel*>{SetPanel, PigBankPanel, ShopPropPanel, SelectWomanPanel})
        if (open(panel)) {
            panel->Hide();
            return;
        }
    // With the exit dialog already open the press does nothing; it neither closes the dialog nor
    // shows it again.
    if (ExitPanel && !open(ExitPanel)) ExitPanel->Show();
}

}  // namespace game
