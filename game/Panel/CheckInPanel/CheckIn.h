#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace game {

// One day tile of the check-in: its children "Get" (the day was rewarded) and "Light" (the day to
// take next) show the state of the cycle.
class CheckIn : public engine::Cloneable<CheckIn> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    // "Get" shows on the days before day, "Light" on day itself.
    void SetNum(int day);

    int m_Id = 0;
    engine::Object* getGo = nullptr;
    engine::Object* lightGo = nullptr;
};

}  // namespace game
