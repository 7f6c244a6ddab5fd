#pragma once

#include "game/Panel/UIPanel.h"

#include <string>

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

// Shows one character by number, with the progress of that character, its name and a line on how
// its pieces are freed; closing it takes the character away again. The album's date tiles and the
// characters page open it.
class ShowRolePanel : public engine::Cloneable<ShowRolePanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    // arg: the character number (an int, or its decimal text).
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    // What the line under character n says about freeing it.
    static std::string ProgressLine(int n);

    engine::Button* escBtn = nullptr;
    engine::Object* roleGo = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* lineText = nullptr;

private:
    void EscClick();
    void RemoveRole();
};

}  // namespace game
