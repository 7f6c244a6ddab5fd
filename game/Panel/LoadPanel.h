#pragma once

#include "engine/core/Routine.h"
#include "game/JigsawTools/Scenes.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Image;
}

namespace game {

// The loading scene's panel: fills its bar over loadTime seconds, waits a moment, then opens the
// main menu and asks for the banner advertisement. Meanwhile the worker threads decode the
// pictures of the template of the player's next board, so that it does not decode them while the
// player waits.
class LoadPanel : public engine::Cloneable<LoadPanel, UIPanel> {
public:
    static constexpr int kMainMenuScene = Scenes::kMainMenu;

    void Bind(engine::Binder& b) override;
    void OnStart() override;
    engine::Routine Load();
    static void PreloadBoards();

    engine::Image* bar = nullptr;
    float loadTime = 20;
};

}  // namespace game
