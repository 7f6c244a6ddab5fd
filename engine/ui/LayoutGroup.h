#pragma once

#include <vector>

#include "engine/core/Binder.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class Object;

// Space kept free inside a layout group's rectangle, in canvas pixels.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
    void Bind(Binder& b) {
        b("left", left);
        b("right", right);
        b("top", top);
        b("bottom", bottom);
    }
};

// Base of the containers that place their active children, from the top-left, once per frame
// after the updates and tweens (unless the group knows it is up to date), and at once when the
// group is enabled (so a scene or a panel is laid out in the first frame it draws) or with
// Rebuild; a child whose LayoutElement says ignoreLayout keeps its own place. With fitContent the
// group's own height (a row's width) grows or shrinks to hold its children, as a scroll view's
// content needs.
class LayoutGroup : public Component {
public:
    Padding padding;
    bool fitContent = false;

    void Bind(Binder& b) override {
        b("padding", padding);
        b("fitContent", fitContent);
    }
    void OnCreate() override;
    void OnEnable() override { Rebuild(); }
    void OnDestroy() override;

    virtual void Rebuild() = 0;
    // True when the group's children stand where its last rebuild put them: the canvas then
    // skips the group's rebuild of the frame. A group that cannot tell says false.
    virtual bool UpToDate() const { return false; }

protected:
    // The active children the group places, in sibling order.
    std::vector<Object*> LaidOutChildren() const;
    // Puts a child's rectangle with its top-left corner at (x, y) below the group's top-left.
    static void Place(Object& child, Vec2 topLeftOffset, Vec2 size);
    // The children one after another, rightwards in a row or downwards in a column, each keeping
    // its length along the way; with expandAcross they fill the group across it, less the
    // padding. Returns the length the children and the padding take along the way.
    float Stack(bool row, float spacing, bool expandAcross);
    void FitHeight(float contentHeight);
    void FitWidth(float contentWidth);
};

}  // namespace engine
