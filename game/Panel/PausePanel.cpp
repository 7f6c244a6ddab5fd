/*
 * Runs the pause dialog: two buttons load a scene by its build index, the third closes the panel.
 * The banner follows the panel's Show and Hide, while a scene change goes past Hide and so leaves
 * the banner calls out.
 */
#include "game/Panel/PausePanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/MusicMgr.h"

namespace game {

void PausePanel::Bind(engine::Binder& b) {
    b("homeBtn", homeBtn);
    b("reStartBtn", reStartBtn);
    b("continueBtn", continueBtn);
}

void PausePanel::OnCreate() {
    if (homeBtn) homeBtn->AddListener({this, [this] { LoadScene(kMainMenuScene); }});
    if (reStartBtn) reStartBtn->AddListener({this, [this] { LoadScene(kGameScene); }});
    if (continueBtn) continueBtn->AddListener({this, &PausePanel::Hide});
}

void PausePanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    // Closing first means that a repeated Show asks for a banner anew.
    JigsawAdMgr::Instance()->CloseMinAd();
    JigsawAdMgr::Instance()->OpenMinAd();
}

void PausePanel::Hide() {
    UIPanel::Hide();
    JigsawAdMgr::Instance()->CloseMinAd();
    // The continue button is bound straight to Hide, so its click sounds here, and other callers
    // of Hide sound it too.
    MusicMgr::Instance()->PlaySound(Sounds::Click);
}

void PausePanel::LoadScene(int buildIndex) {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GetEngine().Scenes().Load(buildIndex);
}

}  // namespace game
