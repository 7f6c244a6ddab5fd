#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"

namespace engine {

// Turns pointer hits on or off for its object and all of its children: with hits off the pointer
// sees through them to whatever lies below.
class HitSwitch : public Cloneable<HitSwitch> {
public:
    bool hits = true;

    void SetHits(bool on) { hits = on; }
    void Bind(Binder& b) override { b("hits", hits); }
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
