#include "engine/ui/HorizontalLayout.h"

namespace engine {

void HorizontalLayout::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b("spacing", spacing);
    b("expandHeight", expandHeight);
}

void HorizontalLayout::Rebuild() { FitWidth(Stack(true, spacing, expandHeight)); }

}  // namespace engine
