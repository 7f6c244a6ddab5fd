#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Text;
}

namespace game {

// The toast: a short message that closes itself 1.5 s after each Show. A later Show does not
// cancel the close an earlier one scheduled.
class TipPanel : public engine::Cloneable<TipPanel, UIPanel> {
public:
    static constexpr float kShowSeconds = 1.5f;

    void Bind(engine::Binder& b) override;
    void Show(const std::any& arg = {}) override;

    engine::Text* tipText = nullptr;
};

}  // namespace game
