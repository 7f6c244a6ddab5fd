#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row from the left, each keeping its width; with expandHeight they take the group's
// height less the padding. With fitContent the group's width holds the row; with center the row
// sits in the middle of the group's width, so that one button left alone stands in the middle.
class HorizontalLayout : public Cloneable<HorizontalLayout, LayoutGroup> {
public:
    float spacing = 0;
    bool expandHeight = true;
    bool center = false;

    void Bind(Binder& b) override;
    void Rebuild() override;
};

}  // namespace engine
