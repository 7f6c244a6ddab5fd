#pragma once

#include <vector>

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

// The characters page of the menu: character 0, with its own progress, from the first time the
// page is shown until the menu is left. Each of showBtns opens the character viewer on the
// character numbered by the button's position.
class DatePanel : public engine::Cloneable<DatePanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;

    std::vector<engine::Button*> showBtns;
    // The buttons' labels, which name the characters they open.
    std::vector<engine::Text*> showLabels;
    engine::Object* roleGo = nullptr;
    int roleIndex = 0;
};

}  // namespace game
