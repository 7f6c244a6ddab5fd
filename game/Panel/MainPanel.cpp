#include "game/Panel/MainPanel.h"

#include <string>

#include "engine/core/Binder.h"
#include "engine/core/ResetHook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/ChangePanel.h"
#include "game/Panel/SelectWomanPanel.h"

namespace game {

namespace {
// The hub of a scene of an engine that has shut down is no hub of the next one.
const engine::ResetHook clearIns([] { MainPanel::Ins = nullptr; });
}  // namespace

void MainPanel::Bind(engine::Binder& b) {
    b("playBtn", playBtn);
    b("coinText", coinText);
    b("levelText", levelText);
    b("selectWomanPanel", selectWomanPanel);
    b("changePanel", changePanel);
}

void MainPanel::OnCreate() {
    Ins = this;
    if (playBtn) playBtn->AddListener({this, &MainPanel::PlayClick});
}

void MainPanel::OnStart() {
    UpdateCoin();
    if (levelText) levelText->text = std::to_string(JigsawData::Instance().LevelId + 1);
}

void MainPanel::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void MainPanel::UpdateCoin() {
    if (coinText) coinText->text = std::to_string(JigsawData::Instance().CoinCount);
}

void MainPanel::PlayClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    UIPanel* next = (JigsawData::Instance().LevelId + 1) % 5 == 0 ? static_cast<UIPanel*>(changePanel)
                                                                    : static_cast<UIPanel*>(selectWomanPanel);
    if (next) next->Show();
}

}  // namespace game
