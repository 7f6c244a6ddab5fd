#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// The panel of a board out of steps: revive for coins and play on, or give up and restart.
class LosePanel : public engine::Cloneable<LosePanel, UIPanel> {
public:
    static constexpr int kReviveCost = 100;
    static constexpr int kReviveSteps = 5;
    static constexpr const char* kNoGoldMessage = "Insufficient gold";
    // The revive button's opacity while the player cannot pay: it still takes the press, which
    // says why.
    static constexpr float kUnaffordableAlpha = 0.5f;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;

    engine::Button* hideBtn = nullptr;
    engine::Button* reviveBtn = nullptr;

private:
    void OnReviveClick();
    void OnGiveUpClick();
};

}  // namespace game
