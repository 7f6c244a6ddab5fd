#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row from the left, each keeping its width; with expandHeight they take the group's
// height less the padding. With fitContent the group's width holds the row.
class HorizontalLayout : public Cloneable<HorizontalLayout, LayoutGroup> {
public:
    float spacing = 0;
    bool expandHeight = true;

    void Bind(Binder& b) override;
    void Rebuild() override;
};

}  // namespace engine
