#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"

namespace engine {

// Settings of one child of a layout group. With ignoreLayout the group leaves the child where the
// prefab put it and gives it no place: a panel's title and close button beside a grid of offers.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;

    void Bind(Binder& b) override { b("ignoreLayout", ignoreLayout); }
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
