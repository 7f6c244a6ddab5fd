#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ChangePanel;
class SelectWomanPanel;

// The main page of the menu: the coin balance, the number of the next level, and play, which
// opens the picture change when that number is a multiple of 5 and the picture choice otherwise.
class MainPanel : public engine::Cloneable<MainPanel, UIPanel> {
public:
    static inline MainPanel* Ins = nullptr;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateCoin();

    engine::Button* playBtn = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* levelText = nullptr;
    SelectWomanPanel* selectWomanPanel = nullptr;
    ChangePanel* changePanel = nullptr;

private:
    void PlayClick();
};

}  // namespace game
