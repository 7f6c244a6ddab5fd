/*
 * Offers to quit or go back; showing the panel saves the record and opens the MinAd, and hiding it
 * closes the MinAd.
 */
#include "game/Panel/ExitPanel.h"

#include "engine/core/Binder.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/Data/GameState.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/MusicMgr.h"

namespace game {

void ExitPanel::Bind(engine::Binder& b) {
    b("quitBtn", quitBtn);
    b("againBtn", againBtn);
}

void ExitPanel::OnCreate() {
    if (quitBtn) quitBtn->AddListener({this, &ExitPanel::QuitClick});
    if (againBtn) againBtn->AddListener({this, &ExitPanel::Hide});
}

void ExitPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    // Saved before the choice is made, as QuitClick quits without saving.
    GameState::Current().SaveRecord();
    JigsawAdMgr::Instance()->CloseMinAd();
    JigsawAdMgr::Instance()->OpenMinAd();
}

// Bound directly to againBtn, which is why the click sound is played here.
void ExitPanel::Hide() {
    UIPanel::Hide();
    JigsawAdMgr::Instance()->CloseMinAd();
    MusicMgr::Instance()->PlaySound(Sounds::Click);
}

void ExitPanel::QuitClick() { engine::Application::Quit(); }

}  // namespace game
