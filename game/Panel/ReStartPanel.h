#pragma once

#include "game/JigsawTools/Scenes.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// Shown after giving up a level: restart plays the same level and photo again from a fresh board.
class ReStartPanel : public engine::Cloneable<ReStartPanel, UIPanel> {
public:
    static constexpr int kGameScene = Scenes::kGame;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    engine::Button* restartBtn = nullptr;

private:
    void OnRestartClick();
};

}  // namespace game
