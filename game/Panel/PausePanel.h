#pragma once

#include "game/JigsawTools/Scenes.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// The pause dialog over the board, with the banner advertisement: go home, restart the level or
// continue. It only covers the board; the game clock runs on.
class PausePanel : public engine::Cloneable<PausePanel, UIPanel> {
public:
    static constexpr int kMainMenuScene = Scenes::kMainMenu;
    static constexpr int kGameScene = Scenes::kGame;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    engine::Button* homeBtn = nullptr;
    engine::Button* reStartBtn = nullptr;
    engine::Button* continueBtn = nullptr;

private:
    // Home and restart leave the scene with the panel still open: no close, no banner call.
    void LoadScene(int buildIndex);
};

}  // namespace game
