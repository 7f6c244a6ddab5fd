#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"

namespace engine {

// Fades an object and everything under it: its alpha multiplies the opacity of each widget below.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;

    void Bind(Binder& b) override { b("alpha", alpha); }
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
