#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"

namespace engine {

// Settings of one child of a layout group. With ignoreLayout the group leaves the child where the
// prefab put it and gives it no place: a panel's title and close button beside a grid of offers.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    void Bind(Binder& b) override { b("ignoreLayout", ignoreLayout_); }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ignoreLayout_ = false;
};

}  // namespace engine
