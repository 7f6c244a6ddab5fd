/*
 * Gives layout groups their shared steps: choose the children, place them along one axis, and fit
 * the group to the result. A derived Rebuild calls Stack, which returns the length used, and can
 * pass that to FitWidth or FitHeight.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutGroup::OnCreate() { Canvas::Of(GetEngine()).AddLayout(this); }

void LayoutGroup::OnDestroy() { Canvas::Of(GetEngine()).RemoveLayout(this); }

std::vector<Object*> LayoutGroup::LaidOutChildren() const {
    std::vector<Object*> children;
    const Canvas& canvas = Canvas::Of(GetEngine());
    Object& self = GetObject();
    for (int i = 0; i < self.ChildCount(); ++i) {
        Object* child = self.Child(i);
        if (!child->ActiveSelf()) continue;
        const UiNode* node = canvas.FindNode(*child);
        const LayoutElement* element = node ? node->layoutElement : nullptr;
        // A disabled LayoutElement counts as absent, so its child is placed again.
        if (element && element->Enabled() && element->IgnoreLayout()) continue;
        children.push_back(child);
    }
    return children;
}

void LayoutGroup::Place(Object& child, Vec2 offset, Vec2 size) {
    Rect& r = child.rect;
    r.SetAnchors({0, 1}, {0, 1});
    r.SetSize(size);
    Vec2 pivot = r.Pivot();
    Vec3 p = child.transform.LocalPosition();
    // The position is that of the pivot, and y grows upwards. With a centred pivot, size 100 by 40
    // and offset (10, 20) give (60, -40).
    child.transform.SetLocalPosition({offset.x + pivot.x * size.x, -offset.y - (1 - pivot.y) * size.y, p.z});
}

float LayoutGroup::Stack(bool row, float spacing, bool expandAcross) {
    Vec2 own = GetObject().rect.Size();
    float across = row ? own.y - padding.top - padding.bottom : own.x - padding.left - padding.right;
    float along = row ? padding.left : padding.top;
    bool first = true;
    for (Object* child : LaidOutChildren()) {
        if (!first) along += spacing;
        first = false;
        Vec2 size = child->rect.Size();
        if (expandAcross) (row ? size.y : size.x) = across;
        Place(*child, row ? Vec2{along, padding.top} : Vec2{padding.left, along}, size);
        along += row ? size.x : size.y;
    }
    // With side paddings of 10, spacing 5 and widths 50 and 30, the children start at 10 and 65
    // and the row returns 105.
    return along + (row ? padding.right : padding.bottom);
}

void LayoutGroup::FitHeight(float contentHeight) {
    Rect& r = GetObject().rect;
    // With separate anchors the height follows the parent, so it is left alone.
    if (!fitContent || r.AnchorMin().y != r.AnchorMax().y) return;
    r.SetSize({r.SizeDelta().x, contentHeight});
}

void LayoutGroup::FitWidth(float contentWidth) {
    Rect& r = GetObject().rect;
    if (!fitContent || r.AnchorMin().x != r.AnchorMax().x) return;
    r.SetSize({contentWidth, r.SizeDelta().y});
}

}  // namespace engine
