#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// The toast: a short message that closes itself 1.5 s after each Show. A later Show does not
// cancel the close an earlier one scheduled. Both scenes show it in one place, above the controls
// that raise it; it fades from view as soon as the player presses anywhere, so that it never
// lingers over the next screen, while its panel still closes on its own time.
class TipPanel : public engine::Cloneable<TipPanel, UIPanel> {
public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kGiveWaySeconds = 0.15f;

    void Bind(engine::Binder& b) override;
    void OnUpdate() override;
    void Show(const std::any& arg = {}) override;

    engine::Text* tipText = nullptr;
    // The fade of the whole toast.
    engine::CanvasGroup* look = nullptr;

private:
    // The presses counted when the message was shown.
    long pressesAtShow_ = 0;
    bool givingWay_ = false;
};

}  // namespace game
