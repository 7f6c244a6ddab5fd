/*
 * Stacks the children into a row and then, if asked, slides the finished row to the middle.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/core/Object.h"

namespace engine {

void HorizontalLayout::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b("spacing", spacing);
    b("expandHeight", expandHeight);
    b("center", center);
}

void HorizontalLayout::Rebuild() {
    const float width = Stack(true, spacing, expandHeight);
    if (center) {
        // The row's width includes its padding: 100 in a group of 300 shifts by 100.
        const float shift = (GetObject().rect.Size().x - width) / 2;
        for (Object* child : LaidOutChildren()) {
            Vec3 p = child->transform.LocalPosition();
            child->transform.SetLocalPosition({p.x + shift, p.y, p.z});
        }
    }
    FitWidth(width);
}

}  // namespace engine
