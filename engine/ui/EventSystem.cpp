/*
 * Collects the frame's input in the input phase and dispatches it event by event to handler
 * components. Every pointer event first moves the pointer, so that hover is current before a
 * press, release or scroll acts on it. One shared data_ is passed to the pointer handlers; the
 * objects it names are held as weak references and copied in by RefreshData before a dispatch,
 * because earlier handlers may have changed or destroyed them. Keys take a separate path that
 * ignores the pointer.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {
// The active components of one object that implement handler H.
template <class H>
std::vector<H*> HandlersOn(Object& o) {
    // Gathered into a list first, so no handler runs while the component list is being walked.
    std::vector<H*> found;
    for (auto& c : o.Components())
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) found.push_back(h);
    return found;
}

// The search includes start itself, and a null start gives null, so callers can pass an empty
// hover directly.
template <class H>
Object* FindTarget(Object* start) {
    for (Object* o = start; o; o = o->Parent())
        if (!HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

template <class H, class Call>
bool Execute(Object* target, Call call) {
    if (!target) return false;
    auto handlers = HandlersOn<H>(*target);
    for (H* h : handlers) call(*h);
    return !handlers.empty();
}

// Sends the event to the nearest object up the hierarchy that handles it; returns that object.
template <class H, class Call>
Object* Bubble(Object* start, Call call) {
    Object* target = FindTarget<H>(start);
    Execute<H>(target, call);
    return target;
}

// Any one of the drag interfaces is enough to stop the search, so an object that handles only the
// end of a drag still claims it from its parents.
Object* FindDragTarget(Object* start) {
    for (Object* o = start; o; o = o->Parent())
        if (!HandlersOn<IDragHandler>(*o).empty() || !HandlersOn<IBeginDragHandler>(*o).empty() ||
            !HandlersOn<IEndDragHandler>(*o).empty())
            return o;
    return nullptr;
}

// The object first, its root last; empty for null.
std::vector<Object*> Chain(Object* o) {
    std::vector<Object*> chain;
    for (; o; o = o->Parent()) chain.push_back(o);
    return chain;
}
}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() { engine_.RemoveFrameHook(hook_); }

void EventSystem::Inject(InputEvent::Kind kind, Vec2 canvasPoint) {
    injected_.push_back({{kind, {}}, canvasPoint});
}

// Without a canvas nothing is hit; asking for a point does not require one to exist.
Object* EventSystem::Raycast(Vec2 canvasPoint) const {
    const Canvas* canvas = engine_.FindService<Canvas>();
    return canvas ? canvas->Raycast(canvasPoint) : nullptr;
}

void EventSystem::Process() {
    backPressed_ = false;
    acted_ = false;
    std::vector<Pending> events;
    auto& renderer = engine_.GetService<Renderer>();
    for (const InputEvent& e : engine_.GetService<InputQueue>().Take())
        events.push_back({e, renderer.WindowToCanvas(e.windowPosition)});
    events.insert(events.end(), injected_.begin(), injected_.end());
    // Emptied before dispatch, so an event injected by a handler waits for the next frame's input
    // phase and does not disturb the list being handled.
    injected_.clear();
    for (const Pending& e : events) Handle(e);
}

void EventSystem::Handle(const Pending& e) {
    if (e.event.kind == InputEvent::Kind::PointerDown || e.event.kind == InputEvent::Kind::Key) acted_ = true;
    switch (e.event.kind) {
    case InputEvent::Kind::Key: SendKey(e.event); break;
    case InputEvent::Kind::PointerDown:
        MoveTo(e.canvasPoint);
        // A second down during a press only moves the pointer, and an up without a press does the
        // same, so Press and Release strictly alternate.
        if (!pressed_) Press();
        break;
    case InputEvent::Kind::PointerMove: MoveTo(e.canvasPoint); break;
    case InputEvent::Kind::PointerUp:
        MoveTo(e.canvasPoint);
        if (pressed_) Release();
        break;
    case InputEvent::Kind::Wheel:
        MoveTo(e.canvasPoint);
        Scroll(e.event.wheel);
        break;
    }
}

void EventSystem::Scroll(Vec2 wheel) {
    RefreshData();
    data_.scrollDelta = wheel;
    Bubble<IScrollHandler>(hovered_.Get(), [this](IScrollHandler& h) { h.OnScroll(data_); });
    // Reset because data_ is shared: later pointer events would otherwise still carry the wheel
    // movement.
    data_.scrollDelta = {0, 0};
}

void EventSystem::SendKey(const InputEvent& e) {
    // Set whether or not a handler then uses the key.
    if (e.key == Key::Back || e.key == Key::Escape) backPressed_ = true;
    // Filled in drawing order and called in reverse, which puts the topmost first. The list is
    // complete before any handler runs, so a window that a handler opens does not receive the key
    // that opened it.
    std::vector<std::pair<Component*, IKeyHandler*>> handlers;
    auto visit = [&](auto& self, Object& o) -> void {
        if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
        for (auto& c : o.Components())
            if (auto* h = dynamic_cast<IKeyHandler*>(c.get())) handlers.emplace_back(c.get(), h);
        for (int i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
    };
    for (Scene* scene : {&engine_.ActiveScene(), &engine_.KeptObjects()})
        for (int i = 0; i < scene->RootCount(); ++i) visit(visit, *scene->Root(i));
    KeyEventData data{e.key, e.shift, e.ctrl, e.alt};
    // A handler may close what lay beneath it; whatever is no longer active gets nothing.
    for (auto it = handlers.rbegin(); it != handlers.rend() && !data.used; ++it)
        if (it->first->IsActiveAndEnabled()) it->second->OnKey(data);
    if (!data.used && unusedKey_) unusedKey_(data);
}

// Needed after a change to the weak references and before the dispatch that should see it.
// pointerCurrentRaycast is not covered; MoveTo and Release set it themselves.
void EventSystem::RefreshData() {
    data_.pointerEnter = hovered_.Get();
    data_.pointerPress = press_.Get();
    data_.rawPointerPress = rawPress_.Get();
    data_.pointerDrag = drag_.Get();
}

void EventSystem::MoveTo(Vec2 point) {
    data_.delta = point - data_.position;
    data_.position = point;
    Object* hit = Raycast(point);
    data_.pointerCurrentRaycast = hit;
    UpdateHover(hit);
    if (!pressed_) return;
    Object* drag = drag_.Get();
    // With no drag target, no drag begins, so the press stays eligible for a click however far the
    // pointer wanders in between.
    if (!drag) return;
    // Measured from the press, not from the last event: with a threshold of 10, a press at (100,
    // 100) and a move to (106, 108) is exactly 10 away and begins the drag. An up also passes
    // through here, so a jump on release can begin and end a drag in one event.
    if (!data_.dragging && (point - data_.pressPosition).Length() >= dragThreshold) {
        data_.dragging = true;
        // A drag is never a click, whoever took the press.
        data_.eligibleForClick = false;
        RefreshData();
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    bool moved = data_.delta.x != 0 || data_.delta.y != 0;
    // drag_ is read again because OnBeginDrag may have destroyed the target. The move that begins
    // a drag also delivers its first OnDrag.
    if (data_.dragging && moved && (drag = drag_.Get())) {
        RefreshData();
        Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::UpdateHover(Object* hit) {
    Object* old = hovered_.Get();
    if (old == hit) return;
    // Going from A to B under the same parent P, the chains are A, P and B, P: A exits, the loop
    // stops at P, then B enters and P hears nothing. Exits run from the inside out and enters from
    // the outside in.
    std::vector<Object*> oldChain = Chain(old), newChain = Chain(hit);
    auto shared = [](const std::vector<Object*>& chain, Object* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    hovered_ = hit;
    RefreshData();
    for (Object* o : oldChain) {
        if (shared(newChain, o)) break;
        Execute<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (shared(oldChain, *it)) continue;
        Execute<IPointerEnterHandler>(*it, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

void EventSystem::Press() {
    pressed_ = true;
    ++presses_;
    Object* hit = hovered_.Get();
    data_.pressPosition = data_.position;
    data_.delta = {0, 0};
    data_.dragging = false;
    data_.eligibleForClick = true;
    rawPress_ = hit;
    // Cleared before the down is sent, so its handlers do not see objects left from an earlier
    // press.
    press_ = nullptr;
    drag_ = nullptr;
    RefreshData();
    Object* press = Bubble<IPointerDownHandler>(hit, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // A button that handles only clicks is still remembered as pressed, even when the hit was a
    // label inside it.
    if (!press) press = FindTarget<IPointerClickHandler>(hit);
    press_ = press;
    // Looked up apart from the pressed object, so a button can hold the press while a list around
    // it holds the drag.
    drag_ = FindDragTarget(hit);
    RefreshData();
}

void EventSystem::Release() {
    pressed_ = false;
    Object* hit = hovered_.Get();
    RefreshData();
    Object* press = press_.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Compares click handlers, not raw hits: pressing a button's label and releasing on its icon
    // still clicks the button. If a child took the down but only its parent handles clicks, the
    // two differ and no click is sent.
    if (press && data_.eligibleForClick && FindTarget<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    Object* drag = drag_.Get();
    if (drag && data_.dragging) {
        data_.pointerEnter = hit;
        data_.pointerCurrentRaycast = hit;
        Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Ended only after the dispatches above, so OnEndDrag still finds the pressed and dragged
    // objects in data_.
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = nullptr;
    rawPress_ = nullptr;
    drag_ = nullptr;
    RefreshData();
}

}  // namespace engine
