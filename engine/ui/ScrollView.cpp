/*
 * Turns drag, wheel and frame events into shifts of the content's local position. The drag
 * handlers move the content at once and add up the finger's travel, from which OnUpdate works out
 * a speed. After the release OnUpdate either springs the content back or plays that speed out as a
 * fling. Drag resistance, spring and Clamp all start from the correction that OutOfBounds returns.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ScrollView::Bind(Binder& b) {
    b("content", content);
    b("vertical", vertical);
    b("horizontal", horizontal);
    b("inertia", inertia);
    b("decelerationRate", decelerationRate);
}

void ScrollView::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).scroll = this; }

void ScrollView::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

void ScrollView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
    dragThisFrame_ = {0, 0};
    lastMove_ = GetEngine().GetTime().UnscaledNow();
}

void ScrollView::OnDrag(PointerEventData& e) {
    Vec2 out = OutOfBounds();
    Vec2 delta = e.delta;
    // Pulling further past an edge gives way less the further it already is.
    auto resist = [](float move, float outBy) {
        // outBy is the shift back inside, so a move of the opposite sign leads further out. With
        // 120 pixels out, a move of 10 shrinks to 5.
        bool outward = (outBy > 0 && move < 0) || (outBy < 0 && move > 0);
        return outward ? move / (1 + std::fabs(outBy) / kElasticSpan) : move;
    };
    delta.x = resist(delta.x, out.x);
    delta.y = resist(delta.y, out.y);
    Move(delta);
    // Sums the unresisted movement, since several drag events may arrive in one frame and the
    // fling takes the finger's own speed.
    dragThisFrame_ = dragThisFrame_ + e.delta;
    lastMove_ = GetEngine().GetTime().UnscaledNow();
}

void ScrollView::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    dragThisFrame_ = {0, 0};
    if (!inertia || GetEngine().GetTime().UnscaledNow() - lastMove_ > kStillSeconds) velocity_ = {0, 0};
}

void ScrollView::OnScroll(PointerEventData& e) {
    Vec2 turn = e.scrollDelta;
    if (horizontal && !vertical && turn.x == 0) turn = {-turn.y, 0};
    // Turned away from the player, the wheel brings what lies above into view: the content goes
    // down (the canvas's y points up), as it does under a finger pulling it down.
    ScrollBy({-turn.x * kWheelStep, -turn.y * kWheelStep});
}

void ScrollView::OnUpdate() {
    const float dt = GetEngine().GetTime().UnscaledDelta();
    // A zero dt would break the division by dt below.
    if (dt <= 0 || !content) return;
    if (dragging_) {
        // The finger's speed, smoothed over the last few frames.
        Vec2 now = dragThisFrame_ * (1 / dt);
        // From rest, a steady 600 pixels a second reads as 360 after one frame and 504 after two.
        velocity_ = velocity_ + (now - velocity_) * 0.6f;
        dragThisFrame_ = {0, 0};
        return;
    }
    Vec2 out = OutOfBounds();
    if (out.x != 0 || out.y != 0) {
        velocity_ = {0, 0};
        // An exponential step gives the same course at any frame rate: 16 ms closes about 18% of
        // the gap.
        float k = 1 - std::exp(-dt / kSpringSeconds);
        Vec2 step = out * k;
        // The exponential alone would never arrive, so the last half pixel is closed in one step.
        if (std::fabs(out.x - step.x) < 0.5f) step.x = out.x;
        if (std::fabs(out.y - step.y) < 0.5f) step.y = out.y;
        Move(step);
        return;
    }
    // Move ignores an unscrolled axis, but its speed would still count in the stop test and in
    // Moving.
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) {
        velocity_ = {0, 0};
        return;
    }
    Move(velocity_ * dt);
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // An edge reached stops the fling; the spring brings back what went past it.
    Vec2 past = OutOfBounds();
    if (past.x != 0) velocity_.x = 0;
    if (past.y != 0) velocity_.y = 0;
}

bool ScrollView::Moving() const {
    if (dragging_ || velocity_.x != 0 || velocity_.y != 0) return true;
    Vec2 out = OutOfBounds();
    return out.x != 0 || out.y != 0;
}

bool ScrollView::InView(const Object& item, float margin) const {
    CanvasBox view = Canvas::WorldBox(GetObject());
    view.min = view.min - Vec2{margin, margin};
    view.max = view.max + Vec2{margin, margin};
    return Canvas::WorldBox(item).Intersects(view);
}

// Divides canvas distances by the content's full scale. With its top at 900, a view from 100 to
// 700 and scale 2, the span is 100 to 400. It isn't cut to the content, so fromTop can be
// negative.
ScrollView::Span ScrollView::ShownSpan(float margin) const {
    if (!content) return {};
    const float scale = content->transform.LossyScale().y;
    if (!(scale > 0)) return {};
    const CanvasBox view = Canvas::WorldBox(GetObject());
    const float top = Canvas::WorldBox(*content).max.y;
    return {(top - view.max.y - margin) / scale, (top - view.min.y + margin) / scale};
}

void ScrollView::ScrollBy(Vec2 delta) {
    velocity_ = {0, 0};
    Move(delta);
    Clamp();
}

void ScrollView::Move(Vec2 delta) {
    if (!content) return;
    Vec3 s = content->transform.LossyScale();
    Vec3 p = content->transform.LocalPosition();
    // A canvas offset is the local offset times the scale of the content's parents.
    float sx = content->transform.LocalScale().x != 0 ? s.x / content->transform.LocalScale().x : 1;
    // Full scale 6 over own scale 2 leaves 3 for the parents, so 30 canvas pixels become 10 local
    // units.
    float sy = content->transform.LocalScale().y != 0 ? s.y / content->transform.LocalScale().y : 1;
    if (horizontal && sx != 0) p.x += delta.x / sx;
    if (vertical && sy != 0) p.y += delta.y / sy;
    content->transform.SetLocalPosition(p);
}

Vec2 ScrollView::OutOfBounds() const {
    Vec2 shift{0, 0};
    if (!content) return shift;
    CanvasBox view = Canvas::WorldBox(GetObject());
    CanvasBox box = Canvas::WorldBox(*content);
    if (vertical) {
        // Content shorter than the view is pinned to its top; sideways, narrow content is pinned
        // to the left.
        if (box.max.y - box.min.y <= view.max.y - view.min.y || box.max.y < view.max.y)
            shift.y = view.max.y - box.max.y;
        else if (box.min.y > view.min.y) shift.y = view.min.y - box.min.y;
    }
    if (horizontal) {
        if (box.max.x - box.min.x <= view.max.x - view.min.x || box.min.x > view.min.x)
            shift.x = view.min.x - box.min.x;
        else if (box.max.x < view.max.x) shift.x = view.max.x - box.max.x;
    }
    // Rounding in the transforms is no edge crossed.
    if (std::fabs(shift.x) < 0.01f) shift.x = 0;
    if (std::fabs(shift.y) < 0.01f) shift.y = 0;
    return shift;
}

void ScrollView::Clamp() {
    Vec2 shift = OutOfBounds();
    if (shift.x == 0 && shift.y == 0) return;
    // The shift is in canvas units, so it's added to the world position. A null content has
    // returned above with a zero shift.
    Vec3 world = content->transform.Position();
    content->transform.SetPosition({world.x + shift.x, world.y + shift.y, world.z});
}

}  // namespace engine
