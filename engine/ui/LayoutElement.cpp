/*
 * Registers a child's layout settings with the canvas, where LayoutGroup::LaidOutChildren looks
 * them up, and reports each change that can alter the set of children laid out.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Whatever changes which children a group lays out tells the groups so.
void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == ignoreLayout_) return;
    ignoreLayout_ = ignore;
    // Before creation there is no need to tell the canvas, since OnCreate does.
    if (IsCreated()) Canvas::Of(GetEngine()).LayoutSettingsChanged();
}

void LayoutElement::OnCreate() {
    Canvas& canvas = Canvas::Of(GetEngine());
    canvas.NodeOf(GetObject()).layoutElement = this;
    canvas.LayoutSettingsChanged();
}

void LayoutElement::OnEnable() { Canvas::Of(GetEngine()).LayoutSettingsChanged(); }

void LayoutElement::OnDisable() { Canvas::Of(GetEngine()).LayoutSettingsChanged(); }

void LayoutElement::OnDestroy() {
    Canvas& canvas = Canvas::Of(GetEngine());
    canvas.Forget(GetObject(), this);
    canvas.LayoutSettingsChanged();
}

}  // namespace engine
