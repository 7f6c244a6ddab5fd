#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace game {

// One day tile of the check-in: its children "Get" (the day was rewarded) and "Light" (the day to
// take next) show the state of the cycle. "Taken", the same tick as "Get", marks the day just
// claimed at once, until the next start of the menu shows "Get" there.
class CheckIn : public engine::Cloneable<CheckIn> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    // "Get" shows on the days before day, "Light" on day itself.
    void SetNum(int day);
    // Shows or hides the mark of the day just claimed; it pops in when it appears.
    void ShowTaken(bool taken);

    int m_Id = 0;
    engine::Object* getGo = nullptr;
    engine::Object* lightGo = nullptr;
    engine::Object* takenGo = nullptr;
};

}  // namespace game
