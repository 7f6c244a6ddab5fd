/*
 * Starts the preloading first and then the timed bar, whose length depends on loadTime alone and
 * not on how far the decoding has come.
 */
#include "game/Panel/LoadPanel.h"

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Logic/GameManager.h"

namespace game {

void LoadPanel::Bind(engine::Binder& b) {
    b("bar", bar);
    b("loadTime", loadTime);
}

void LoadPanel::OnStart() {
    PreloadBoards();
    StartRoutine(Load());
}

void LoadPanel::PreloadBoards() {
    engine::Sprite::PreloadAssets(engine::Sprite::AssetsIn("Levels"));
    GameManager::PrepareTemplateFor(JigsawData::Instance().LevelId);
}

engine::Routine LoadPanel::Load() {
    // Summed in double: 1200 float frame times fall short of 20 s and would cost a frame.
    double t = 0;
    // A loadTime of 0 or less skips the loop, so the division never sees zero. At 5 s of 20 the
    // bar stands at 0.25.
    while (t < loadTime) {
        if (bar) bar->fillAmount = static_cast<float>(t / loadTime);
        co_await engine::NextFrame();
        t += GetTime().Delta();
    }
    co_await engine::Seconds(0.1);
    GetEngine().Scenes().Load(kMainMenuScene);
    JigsawAdMgr::Instance()->OpenMinAd();
}

}  // namespace game
