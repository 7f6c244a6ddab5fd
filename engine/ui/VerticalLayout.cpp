#include "engine/ui/VerticalLayout.h"

#include "engine/core/Object.h"

namespace engine {

void VerticalLayout::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b("spacing", spacing);
    b("expandWidth", expandWidth);
}

void VerticalLayout::Rebuild() {
    float width = GetObject().rect.Size().x - padding.left - padding.right;
    float y = padding.top;
    bool first = true;
    for (Object* child : LaidOutChildren()) {
        if (!first) y += spacing;
        first = false;
        Vec2 size = child->rect.Size();
        if (expandWidth) size.x = width;
        Place(*child, {padding.left, y}, size);
        y += size.y;
    }
    FitHeight(y + padding.bottom);
}

}  // namespace engine
