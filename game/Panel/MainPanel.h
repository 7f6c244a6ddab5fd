#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// The main page of the menu. Play opens the game scene.
class MainPanel : public engine::Cloneable<MainPanel, UIPanel> {
public:
    static constexpr int kGameScene = 2;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    engine::Button* playBtn = nullptr;

private:
    void PlayClick();
};

}  // namespace game
