#pragma once

#include <vector>

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

// The one-time rating prompt. The star buttons are named by their star number ("1" to "5"); only
// a five-star rating is handed to the native part.
class JigsawMarkPanel : public engine::Cloneable<JigsawMarkPanel, UIPanel> {
public:
    static constexpr int kTopMark = 5;
    static constexpr const char* kThanksMessage = "Thanks for your rating!";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Hide() override;

    // Selects n stars: exactly the marks before position n show.
    void RefreshBtn(int n);
    void OnSubmitClick();

    engine::Button* CloseBtn = nullptr;
    engine::Button* SubmitBtn = nullptr;
    std::vector<engine::Button*> Btns;
    std::vector<engine::Object*> marks;
    int markCount = 0;
};

}  // namespace game
