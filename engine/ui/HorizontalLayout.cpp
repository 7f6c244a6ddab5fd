#include "engine/ui/HorizontalLayout.h"

#include "engine/core/Object.h"

namespace engine {

void HorizontalLayout::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b("spacing", spacing);
    b("expandHeight", expandHeight);
}

void HorizontalLayout::Rebuild() {
    float height = GetObject().rect.Size().y - padding.top - padding.bottom;
    float x = padding.left;
    bool first = true;
    for (Object* child : LaidOutChildren()) {
        if (!first) x += spacing;
        first = false;
        Vec2 size = child->rect.Size();
        if (expandHeight) size.y = height;
        Place(*child, {x, padding.top}, size);
        x += size.x;
    }
    FitWidth(x + padding.right);
}

}  // namespace engine
