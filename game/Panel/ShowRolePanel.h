#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

// Shows one character by number, with the progress of that character; closing it takes the
// character away again. The album's date tiles and the characters page open it.
class ShowRolePanel : public engine::Cloneable<ShowRolePanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    // arg: the character number (an int, or its decimal text).
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    engine::Button* escBtn = nullptr;
    engine::Object* roleGo = nullptr;

private:
    void EscClick();
    void RemoveRole();
};

}  // namespace game
