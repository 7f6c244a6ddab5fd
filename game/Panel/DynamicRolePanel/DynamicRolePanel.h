#pragma once

#include "game/Panel/UIPanel.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class Celebration;
class RoleAnimCtrl;
class SelectPartManager;

// The character panel in which parts are unlocked, in the menu (the first-start guide) and in the
// game scene (a full gift gauge). It shows the current character over face-down cards; the way
// out appears only once a picked card's unlock has played. A pick shows the freed part large and
// says which piece of whom it was; the piece that completes a character is celebrated.
class DynamicRolePanel : public engine::Cloneable<DynamicRolePanel, UIPanel> {
public:
    static constexpr float kRevealRise = 240;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;

    void SetUpRole();
    // The end of an unlock: marks the current character's record and offers the close button.
    void ShowClickBtn();
    // A card was picked: part (counted from 0) of the character shown is free, its picture part.
    void ShowPick(std::shared_ptr<engine::Sprite> picture, int part, bool completed);

    RoleAnimCtrl* RoleCtrl = nullptr;
    engine::Button* playBtn = nullptr;
    game::SelectPartManager* selectPartManager = nullptr;
    engine::Text* hintText = nullptr;
    engine::Image* reveal = nullptr;
    Celebration* confetti = nullptr;

private:
    void PlayClick();

    int roleShown_ = 0;
    bool completed_ = false;
};

}  // namespace game
