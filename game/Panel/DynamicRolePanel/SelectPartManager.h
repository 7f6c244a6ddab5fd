#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace game {

class DynamicRolePanel;

// The face-down cards of the character panel. Picking one records the unlock of the current
// character's next part, turns the card over to show that part, shrinks the cards away and lets
// the character play the unlock. Every card reveals the same part.
class SelectPartManager : public engine::Cloneable<SelectPartManager> {
public:
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kRevealWait = 1;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr int kLastPart = 9;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;

    // Lays the cards out face down and clickable.
    void InitData();
    void UnlockClick(int index);
    void SetClickable(bool clickable);
    // Makes the cards unclickable and shrinks them away.
    void Hide();
    engine::Routine RevealSequence();

    // Each card's first child is its face.
    std::vector<engine::Button*> unlockBtns;
    DynamicRolePanel* rolePanel = nullptr;
};

}  // namespace game
