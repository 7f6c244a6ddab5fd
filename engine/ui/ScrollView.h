#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Object;

// A viewport (this object's rectangle) that clips its children and scrolls its content object by
// drag. The content stays inside: its top edge never comes below the viewport's top, nor its
// bottom above the viewport's bottom when it is taller than the viewport (and likewise sideways).
// Whatever lies wholly outside the viewport is not drawn. Assumes an unrotated viewport.
class ScrollView : public Cloneable<ScrollView>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Object* content = nullptr;
    bool vertical = true;
    bool horizontal = false;

    void Bind(Binder& b) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Moves the content by a canvas offset, kept inside the bounds.
    void ScrollBy(Vec2 canvasDelta);
    // Puts the content back inside the bounds (after its size changed).
    void Clamp();
};

}  // namespace engine
