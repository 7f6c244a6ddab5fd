#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// The exit dialog, opened by the back key: it saves the player record as it opens; quit ends the
// game, the other button closes the dialog and the player stays.
class ExitPanel : public engine::Cloneable<ExitPanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    engine::Button* quitBtn = nullptr;
    engine::Button* againBtn = nullptr;

private:
    void QuitClick();
};

}  // namespace game
