#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children stacked from the top, each keeping its height; with expandWidth they take the group's
// width less the padding.
class VerticalLayout : public Cloneable<VerticalLayout, LayoutGroup> {
public:
    float spacing = 0;
    bool expandWidth = true;

    void Bind(Binder& b) override;
    void Rebuild() override;
};

}  // namespace engine
