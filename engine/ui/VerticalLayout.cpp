/*
 * Rebuild stacks the children, then hands what Stack returns straight to FitHeight.
 */
#include "engine/ui/VerticalLayout.h"

namespace engine {

void VerticalLayout::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b("spacing", spacing);
    b("expandWidth", expandWidth);
}

void VerticalLayout::Rebuild() { FitHeight(Stack(false, spacing, expandWidth)); }

}  // namespace engine
