/*
 * Wires the home page's four buttons to panels of the menu's hub and fills the gauge, its caption
 * and the level number once, at the start. The badge alone is compared with the player record
 * every frame. A press goes through one helper, which plays the click and then looks the panel up
 * through the hub at that moment, so a missing hub or panel leaves just the sound.
 */
#include "game/Panel/MainPanel.h"

#include <cstdint>
#include <string>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/ChangePanel.h"
#include "game/Panel/CheckInPanel/CheckInPanel.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PigBankPanel.h"
#include "game/Panel/SelectWomanPanel.h"
#include "game/Panel/ShopPropPanel.h"

namespace game {

namespace {
// Plays the click and opens a panel of the hub, if the menu has it.
template <class Panel>
void Open(Panel* Main_UISystem::*panel) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    // The member pointer is resolved at the press, not when the listener is added, so the panels
    // may be bound later than this page.
    if (Main_UISystem* hub = Main_UISystem::Ins; hub && hub->*panel) (hub->*panel)->Show();
}
}  // namespace

void MainPanel::Bind(engine::Binder& b) {
    b("shopBtn", shopBtn);
    b("pigBtn", pigBtn);
    b("dayBtn", dayBtn);
    b("playBtn", playBtn);
    b("pigBar", pigBar);
    b("pigBarText", pigBarText);
    b("levelText", levelText);
    b("pigFullBadge", pigFullBadge);
}

void MainPanel::OnCreate() {
    if (shopBtn) shopBtn->AddListener({this, &MainPanel::ShopClick});
    if (pigBtn) pigBtn->AddListener({this, &MainPanel::PigClick});
    if (dayBtn) dayBtn->AddListener({this, &MainPanel::DayClick});
    if (playBtn) playBtn->AddListener({this, &MainPanel::PlayClick});
}

void MainPanel::OnStart() {
    const JigsawData& data = JigsawData::Instance();
    // LevelId counts from 0, so 0 shows as level 1. Widening it before the addition keeps the
    // largest 32-bit value from overflowing.
    if (levelText) levelText->text = std::to_string(std::int64_t(data.LevelId) + 1);
    if (pigBar) pigBar->fillAmount = PigBankPanel::Fill(data.PigCoin);
    if (pigBarText) pigBarText->text = PigBankPanel::GaugeText(data.PigCoin);
}

void MainPanel::OnUpdate() {
    if (!pigFullBadge) return;
    const bool full = JigsawData::Instance().PigCoin >= PigBankPanel::kThreshold;
    // Going on only when the state changes makes the pop play once as the badge appears, not on
    // every frame.
    if (full == pigFullBadge->ActiveSelf()) return;
    pigFullBadge->SetActive(full);
    if (full) RewardFx::Pop(*pigFullBadge);
}

void MainPanel::ShopClick() { Open(&Main_UISystem::ShopPropPanel); }
void MainPanel::PigClick() { Open(&Main_UISystem::PigBankPanel); }
void MainPanel::DayClick() { Open(&Main_UISystem::CheckInPanel); }

void MainPanel::PlayClick() {
    // Works on the number shown, not on LevelId: LevelId 4 is level 5 and opens ChangePanel,
    // LevelId 3 is level 4 and opens the picture choice.
    if ((std::int64_t(JigsawData::Instance().LevelId) + 1) % 5 == 0)
        Open(&Main_UISystem::ChangePanel);
    else
        Open(&Main_UISystem::SelectWomanPanel);
}

}  // namespace game
