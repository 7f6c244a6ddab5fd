#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Object;

// A viewport (this object's rectangle) that clips its children and scrolls its content object by
// drag, as a phone list does: the content follows the finger, a release while the finger still
// moves flings it on, slowing down until it stops, and pulling past an edge gives way less and less
// and springs back once let go; a fling that runs into an edge stops there with a small bounce.
// The mouse wheel and a trackpad scroll it too, within the bounds; a list that only scrolls
// sideways takes the wheel's up and down as left and right.
// At rest the content stays inside: its top edge never below the viewport's top, nor its bottom
// above the viewport's bottom when it is taller than the viewport (and likewise sideways). The
// content's children wholly outside the viewport are neither drawn nor hit by the pointer, nor
// anything below them (they are taken to lie within their own rectangles). Assumes an unrotated
// viewport.
class ScrollView : public Cloneable<ScrollView>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // A release whose finger has been still this long flings nothing.
    static constexpr double kStillSeconds = 0.1;
    // Slower than this (canvas pixels a second) a fling has stopped.
    static constexpr float kStopSpeed = 20;
    // An edge pulled this far (canvas pixels) out gives way at half the finger's pace.
    static constexpr float kElasticSpan = 120;
    // The spring back closes about two thirds of the way in this time.
    static constexpr float kSpringSeconds = 0.08f;
    // Canvas pixels one notch of the wheel scrolls: about a third of a row of album tiles.
    static constexpr float kWheelStep = 140;

    Object* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    // A fling goes on after the release.
    bool inertia = true;
    // The part of its speed a fling keeps after one second.
    float decelerationRate = 0.135f;

    void Bind(Binder& b) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Moves the content by a canvas offset, kept inside the bounds; a fling in progress stops.
    void ScrollBy(Vec2 canvasDelta);
    // Puts the content back inside the bounds at once (after its size changed).
    void Clamp();
    // The canvas speed of a fling in progress; zero at rest and while dragged.
    Vec2 Velocity() const { return velocity_; }
    // Dragged, flung or springing back.
    bool Moving() const;
    // Whether an object's rectangle comes within margin canvas pixels of the viewport.
    bool InView(const Object& item, float margin = 0) const;
    // A stretch of the content from fromTop to toTop below its top edge, in the content's own
    // units (as a layout group on it places its children).
    struct Span {
        float fromTop = 0;
        float toTop = 0;
    };
    // The stretch of the content the viewport shows, widened by margin canvas pixels above and below.
    Span ShownSpan(float margin = 0) const;

private:
    // The canvas shift that would bring the content back inside the bounds.
    Vec2 OutOfBounds() const;
    // Moves the content by a canvas offset along the scrolled axes, bounds or not.
    void Move(Vec2 canvasDelta);

    Vec2 velocity_{0, 0};
    Vec2 dragThisFrame_{0, 0};
    double lastMove_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
