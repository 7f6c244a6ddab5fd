#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

// The gift panel once both characters are complete: its first opening ever hands out one prop of
// each kind, and every opening offers one more of each for a rewarded advertisement. It carries
// the banner while open.
class GetPropPanel : public engine::Cloneable<GetPropPanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    void OnAdClick();

    engine::Button* continueBtn = nullptr;
    engine::Button* adBtn = nullptr;
};

}  // namespace game
