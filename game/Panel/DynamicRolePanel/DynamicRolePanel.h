#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

class RoleAnimCtrl;
class SelectPartManager;

// The character panel in which parts are unlocked, in the menu (the first-start guide) and in the
// game scene (a full gift gauge). It shows the current character over face-down cards; the way
// out appears only once a picked card's unlock has played.
class DynamicRolePanel : public engine::Cloneable<DynamicRolePanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;

    void SetUpRole();
    // The end of an unlock: marks the current character's record and offers the close button.
    void ShowClickBtn();

    RoleAnimCtrl* RoleCtrl = nullptr;
    engine::Button* playBtn = nullptr;
    game::SelectPartManager* selectPartManager = nullptr;

private:
    void PlayClick();
};

}  // namespace game
