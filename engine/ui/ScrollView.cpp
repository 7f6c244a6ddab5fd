#include "engine/ui/ScrollView.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ScrollView::Bind(Binder& b) {
    b("content", content);
    b("vertical", vertical);
    b("horizontal", horizontal);
}

void ScrollView::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).scroll = this; }

void ScrollView::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

void ScrollView::OnBeginDrag(PointerEventData&) {}

void ScrollView::OnDrag(PointerEventData& e) { ScrollBy(e.delta); }

void ScrollView::OnEndDrag(PointerEventData&) { Clamp(); }

void ScrollView::ScrollBy(Vec2 delta) {
    if (!content) return;
    Vec3 s = content->transform.LossyScale();
    Vec3 p = content->transform.LocalPosition();
    // A canvas offset is the local offset times the scale of the content's parents.
    float sx = content->transform.LocalScale().x != 0 ? s.x / content->transform.LocalScale().x : 1;
    float sy = content->transform.LocalScale().y != 0 ? s.y / content->transform.LocalScale().y : 1;
    if (horizontal && sx != 0) p.x += delta.x / sx;
    if (vertical && sy != 0) p.y += delta.y / sy;
    content->transform.SetLocalPosition(p);
    Clamp();
}

void ScrollView::Clamp() {
    if (!content) return;
    CanvasBox view = Canvas::WorldBox(GetObject());
    CanvasBox box = Canvas::WorldBox(*content);
    Vec2 shift{0, 0};
    if (vertical) {
        if (box.max.y - box.min.y <= view.max.y - view.min.y || box.max.y < view.max.y) shift.y = view.max.y - box.max.y;
        else if (box.min.y > view.min.y) shift.y = view.min.y - box.min.y;
    }
    if (horizontal) {
        if (box.max.x - box.min.x <= view.max.x - view.min.x || box.min.x > view.min.x) shift.x = view.min.x - box.min.x;
        else if (box.max.x < view.max.x) shift.x = view.max.x - box.max.x;
    }
    if (shift.x == 0 && shift.y == 0) return;
    Vec3 world = content->transform.Position();
    content->transform.SetPosition({world.x + shift.x, world.y + shift.y, world.z});
}

}  // namespace engine
