/*
 * Wires a single button that plays the click sound and loads the game scene, leaving the choice of
 * level and photo in the player record untouched.
 */
#include "game/Panel/ReStartPanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/JigsawTools/MusicMgr.h"

namespace game {

void ReStartPanel::Bind(engine::Binder& b) { b("restartBtn", restartBtn); }

void ReStartPanel::OnCreate() {
    if (restartBtn) restartBtn->AddListener({this, &ReStartPanel::OnRestartClick});
}

void ReStartPanel::OnRestartClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GetEngine().Scenes().Load(kGameScene);
}

}  // namespace game
