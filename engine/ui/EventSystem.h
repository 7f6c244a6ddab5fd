#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/KeyHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns input into pointer events on widgets, once per frame before the updates. It drains the
// InputQueue (window pixels, y down, mapped through the renderer's letterbox to the canvas) and
// then the events injected in canvas coordinates, which is how the automation driver and the
// tests point at objects: both go through the same raycast and dispatch.
//   Down: enter/exit for the new object under the pointer, then down (bubbling; if nobody takes
//   it, the nearest click handler becomes the pressed object).
//   Move: enter/exit; while pressed, a drag begins once the pointer has moved dragThreshold canvas
//   pixels from the press, on the nearest drag handler, which then gets every move and the end.
//   Up: up to the pressed object; click if released over the pressed object and no drag began;
//   end of drag with the object under the pointer reported in pointerEnter.
//   Wheel: a move there, then the scroll (scrollDelta) to the nearest scroll handler under it.
//   Key: to the key handlers, topmost first, until one uses it (see IKeyHandler), then to the
//   unused-key handler; the back key and Escape also count as the device's back key for the frame.
class EventSystem : public Service {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    // A pointer event in canvas coordinates (y up), handled in the next input phase after the
    // window's events.
    void Inject(InputEvent::Kind kind, Vec2 canvasPoint);
    // True during the frame in which the back key (or Escape) arrived.
    bool BackPressed() const { return backPressed_; }
    // True during the frame in which a pointer went down or a key arrived: the player did
    // something (a pointer merely passing over does not count).
    bool PlayerActed() const { return acted_; }
    // Gets the keys no handler used: the app loop's own (F11 for full screen).
    void SetUnusedKeyHandler(std::function<void(const KeyEventData&)> handler) { unusedKey_ = std::move(handler); }

    // The object under the pointer at the last event, and the topmost hit for any point.
    Object* Hovered() const { return hovered_.Get(); }
    Object* Raycast(Vec2 canvasPoint) const;
    bool Dragging() const { return data_.dragging; }
    // Pointer presses so far: a widget can tell whether the player pressed since a moment.
    long Presses() const { return presses_; }
    Vec2 PointerPosition() const { return data_.position; }

    float dragThreshold = 10;

private:
    struct Pending {
        InputEvent event;
        Vec2 canvasPoint;
    };
    void Process();
    void Handle(const Pending& e);
    void SendKey(const InputEvent& e);
    void MoveTo(Vec2 point);
    void UpdateHover(Object* hit);
    void Scroll(Vec2 wheel);
    void Press();
    void Release();
    void RefreshData();

    Engine& engine_;
    int hook_ = 0;
    std::vector<Pending> injected_;
    PointerEventData data_;
    WeakRef<Object> hovered_;
    WeakRef<Object> press_;
    WeakRef<Object> rawPress_;
    WeakRef<Object> drag_;
    bool pressed_ = false;
    long presses_ = 0;
    bool backPressed_ = false;
    bool acted_ = false;
    std::function<void(const KeyEventData&)> unusedKey_;
};

}  // namespace engine
