#include "game/Panel/MainPanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/JigsawTools/MusicMgr.h"

namespace game {

void MainPanel::Bind(engine::Binder& b) { b("playBtn", playBtn); }

void MainPanel::OnCreate() {
    if (playBtn) playBtn->AddListener([this] { PlayClick(); });
}

void MainPanel::PlayClick() {
    MusicMgr::Instance()->PlaySound(Sounds::Click);
    GetEngine().Scenes().Load(kGameScene);
}

}  // namespace game
