/*
 * Feeds pointer input to the event system and checks which object is hit, which component hears
 * each event, and when a button counts a click. Send injects a canvas position and runs a frame,
 * so the steps of Tap and DragPath are each handled in a frame of their own; one test goes through
 * the input queue in window pixels instead. Recorders write to a log shared through the fixture,
 * where the order of entries shows how events were routed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitSwitch.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"

using engine::Object;
using engine::Vec2;
using Kind = engine::InputEvent::Kind;
using uitest::AddImage;

namespace {
// Writes every pointer event it receives, with the object the event reports under the pointer.
class Recorder : public engine::Cloneable<Recorder>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Without a log Note writes nothing, but the positions and the end target are still kept. A
    // log that is given is borrowed and must outlive the events.
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData& e) override {
        Note("begin");
        // Where the button went down, not where the drag was recognised, which is already some way
        // along.
        pressPosition = e.pressPosition;
    }
    void OnDrag(engine::PointerEventData& e) override {
        Note("drag");
        lastPosition = e.position;
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        Note("end");
        // What lies under the pointer at the end of the drag, which need not be the object
        // receiving this event.
        endTarget = e.pointerEnter;
    }
    Vec2 pressPosition, lastPosition;
    Object* endTarget = nullptr;

private:
    void Note(const std::string& what) {
        if (log_) log_->push_back(GetObject().Name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

class PointerTest : public EngineTest {
protected:
    engine::EventSystem& Events() { return engine->GetService<engine::EventSystem>(); }
    void Send(Kind kind, Vec2 p) {
        Events().Inject(kind, p);
        Frames(1);
    }
    void Tap(Vec2 p) {
        Send(Kind::PointerDown, p);
        Send(Kind::PointerUp, p);
    }
    void DragPath(Vec2 from, Vec2 to, int steps = 5) {
        Send(Kind::PointerDown, from);
        // Even steps that end at the target: 200 to 600 in 4 steps moves to 300, 400, 500 and 600.
        // With zero steps no move is sent, only the press and the release.
        for (int i = 1; i <= steps; ++i) Send(Kind::PointerMove, from + (to - from) * (float(i) / float(steps)));
        Send(Kind::PointerUp, to);
    }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(PointerTest, DragGoesToWhereItBeganAndReportsTheDropTarget) {
    Object* a = AddImage(*engine, "A", {200, 200}, {100, 100});
    Object* b = AddImage(*engine, "B", {600, 200}, {100, 100});
    auto* ra = a->AddComponent<Recorder>(&events);
    b->AddComponent<Recorder>(&events);
    DragPath({200, 200}, {600, 200}, 4);
    std::vector<std::string> dragEvents;
    // Enter and exit follow what the pointer is over rather than who owns the drag, so they are
    // left out of the comparison.
    for (auto& e : events)
        if (e.starts_with("A:") && e != "A:enter" && e != "A:exit") dragEvents.push_back(e);
    // The first move of 100 units is enough to start the drag and yields both begin and a drag, so
    // four moves give four drags. Up comes before end, and both go to A although the pointer is
    // over B by then.
    EXPECT_EQ(dragEvents, (std::vector<std::string>{"A:down", "A:begin", "A:drag", "A:drag", "A:drag", "A:drag", "A:up", "A:end"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "B:drag"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:click"), 0) << "a drag is not a click";
    EXPECT_EQ(ra->endTarget, b);
    EXPECT_EQ(ra->pressPosition, (Vec2{200, 200}));
    EXPECT_EQ(ra->lastPosition, (Vec2{600, 200}));
}

TEST_F(PointerTest, RaycastSkipsHitsOffAndUsesTheRectangleNotAlpha) {
    Object* below = AddImage(*engine, "Below", {500, 500}, {300, 300});
    Object* top = AddImage(*engine, "Top", {500, 500}, {200, 200});
    // Fully transparent picture: still a hit, the game tests alpha itself.
    top->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(engine::Texture::Create(8, 8));
    auto* label = engine->CreateObject("Label", top);
    // A child lies above its parent, so as a target the label could be hit in place of Top.
    label->AddComponent<engine::Text>()->raycastTarget = false;
    auto& events = Events();
    EXPECT_EQ(events.Raycast({500, 500}), top);
    // Top spans x 400 to 600 and Below 350 to 650, so 390 meets only Below and 700 meets neither.
    EXPECT_EQ(events.Raycast({390, 500}), below);
    EXPECT_EQ(events.Raycast({700, 500}), nullptr);
    auto* hits = top->AddComponent<engine::HitSwitch>();
    hits->SetHits(false);
    EXPECT_EQ(events.Raycast({500, 500}), below) << "hits off: seen through";
    hits->SetHits(true);
    // The switch is on again, so now it is the image's own flag alone that lets the ray through.
    top->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(events.Raycast({500, 500}), below);
    // Hits off on a parent hide its children too.
    Object* child = AddImage(*engine, "Child", {0, 0}, {50, 50}, engine::Color::White(), below);
    // The child's local (0, 0) is the centre of Below, which puts it at the tested point.
    EXPECT_EQ(events.Raycast({500, 500}), child);
    below->AddComponent<engine::HitSwitch>()->SetHits(false);
    EXPECT_EQ(events.Raycast({500, 500}), nullptr);
}

TEST_F(PointerTest, ButtonClicksOnlyOnARealTapWhileInteractable) {
    Object* o = AddImage(*engine, "Button", {540, 960}, {300, 120});
    auto* label = engine->CreateObject("Label", o);
    label->AddComponent<engine::Text>()->text = "Play";
    auto* button = o->AddComponent<engine::Button>();
    int clicks = 0;
    // The listeners add 1 and 10, one through each way of adding, so a full click adds 11 and a
    // missed or doubled call shows in the digits.
    button->onClick.AddListener({button, [&] { ++clicks; }});
    button->AddListener({button, [&] { clicks += 10; }});

    Tap({540, 960});  // on the label: bubbles to the button
    EXPECT_EQ(clicks, 11);
    DragPath({500, 960}, {580, 960});
    EXPECT_EQ(clicks, 22) << "nobody drags: moving within the button still clicks";
    // Inside a draggable list (a scroll view) the drag takes over and the tap is no click.
    Object* list = engine->CreateObject("List");
    // The button takes no drags, so one that starts on it goes up to this recorder; that is what
    // makes the same movement as before stop counting as a click.
    list->AddComponent<Recorder>(&events);
    o->SetParent(list);
    DragPath({500, 960}, {580, 960});
    EXPECT_EQ(clicks, 22) << "a drag is no click";
    EXPECT_EQ(std::count(events.begin(), events.end(), "List:begin"), 1);
    Send(Kind::PointerDown, {540, 960});
    // The button covers x 390 to 690 and y 900 to 1020, so this release is outside it.
    Send(Kind::PointerUp, {900, 1500});
    EXPECT_EQ(clicks, 22) << "released elsewhere";
    Send(Kind::PointerDown, {540, 960});
    // About 5.4 units from the press, too little to start a drag even with the list listening.
    Send(Kind::PointerMove, {545, 962});  // under the drag threshold
    Send(Kind::PointerUp, {545, 962});
    EXPECT_EQ(clicks, 33);

    button->SetInteractable(false);
    Tap({540, 960});
    // The count stays at 33: a tap on a disabled button calls neither listener.
    EXPECT_EQ(clicks, 33);
}

TEST_F(PointerTest, ButtonTintShowsPressedAndDisabled) {
    Object* o = AddImage(*engine, "Button", {540, 960}, {300, 120});
    auto* button = o->AddComponent<engine::Button>();
    auto* image = o->GetComponent<engine::Image>();
    Frames(1);
    EXPECT_EQ(image->stateTint, button->normalColor);
    Send(Kind::PointerDown, {540, 960});
    EXPECT_EQ(image->stateTint, button->pressedColor);
    Send(Kind::PointerUp, {540, 960});
    EXPECT_EQ(image->stateTint, button->normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image->stateTint, button->disabledColor) << "at once, not a frame later";
    // Made interactable while hidden, it shows so when it is shown again.
    o->SetActive(false);
    button->SetInteractable(true);
    // No frame runs between hiding and the check, so the tint must be right by the time this call
    // returns.
    o->SetActive(true);
    EXPECT_EQ(image->stateTint, button->normalColor);
}

TEST_F(PointerTest, EventsBubbleToTheNearestHandlingAncestor) {
    Object* outer = AddImage(*engine, "Outer", {540, 960}, {600, 600});
    Object* inner = AddImage(*engine, "Inner", {0, 0}, {200, 200}, engine::Color::White(), outer);
    outer->AddComponent<Recorder>(&events);
    Tap({540, 960});
    // Inner is what the pointer hits, but it has no handler yet, so its parent receives all four.
    EXPECT_EQ(events, (std::vector<std::string>{"Outer:enter", "Outer:down", "Outer:up", "Outer:click"}));
    events.clear();
    inner->AddComponent<Recorder>(&events);
    Tap({540, 960});
    // No enter appears because the pointer was already there when the recorder was added. Outer
    // hears nothing of this tap: the nearest handler takes each event and it goes no higher.
    EXPECT_EQ(events, (std::vector<std::string>{"Inner:down", "Inner:up", "Inner:click"}));
    events.clear();
    Send(Kind::PointerMove, {1000, 100});
    // Exit, unlike a press or a click, goes to both recorders in the chain the pointer leaves, the
    // child first.
    EXPECT_EQ(events, (std::vector<std::string>{"Inner:exit", "Outer:exit"}));
}

TEST_F(PointerTest, CaptureSurvivesTheDraggedObjectBeingDestroyed) {
    Object* a = AddImage(*engine, "A", {200, 200}, {100, 100});
    a->AddComponent<Recorder>(&events);
    Send(Kind::PointerDown, {200, 200});
    // 60 units is enough to begin the drag, so A holds the capture when it is destroyed.
    Send(Kind::PointerMove, {260, 200});
    a->Destroy();
    // Lets the destruction take effect, so the move and release that follow find the captured
    // object gone.
    Frames(1);
    Send(Kind::PointerMove, {300, 200});
    Send(Kind::PointerUp, {300, 200});
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:begin"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:end"), 0);
    // With nobody left to receive the end, the event system must still drop its own drag state on
    // release.
    EXPECT_FALSE(Events().Dragging());
}

TEST_F(PointerTest, WindowPixelsAreMappedToTheCanvas) {
    Object* o = AddImage(*engine, "Target", {270, 480}, {100, 100});
    o->AddComponent<Recorder>(&events);
    auto& input = engine->GetService<engine::InputQueue>();
    // The default 540x960 window shows the canvas at half size; y runs down in the window.
    input.Push({Kind::PointerDown, {135, 720}});
    // Both events wait in the queue and are handled in one frame, in the order they were pushed.
    input.Push({Kind::PointerUp, {135, 720}});
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Target:enter", "Target:down", "Target:up", "Target:click"}));
    // x is 135 * 2 = 270; y is flipped before scaling, (960 - 720) * 2 = 480.
    EXPECT_NEAR(Events().PointerPosition().x, 270, 1e-3);
    EXPECT_NEAR(Events().PointerPosition().y, 480, 1e-3);
}

TEST_F(PointerTest, ScreenPointConvertsIntoARectangle) {
    Object* o = AddImage(*engine, "Rect", {300, 400}, {200, 100});
    // Puts the local origin in the lower left corner at (300, 400). Scaled by 2, the rectangle
    // covers x 300 to 700 and y 400 to 600, so x 299 below is just outside.
    o->rect.SetPivot({0, 0});
    o->transform.SetLocalScale({2, 2, 1});
    Vec2 local{-1, -1};
    EXPECT_TRUE(engine::RectUtility::ScreenPointToLocalPointInRectangle(o->rect, {340, 420}, nullptr, &local));
    // (340 - 300) / 2 = 20 across and (420 - 400) / 2 = 10 up: the result is in unscaled local
    // units.
    EXPECT_NEAR(local.x, 20, 1e-3);
    EXPECT_NEAR(local.y, 10, 1e-3);
    EXPECT_TRUE(engine::RectUtility::RectangleContainsScreenPoint(o->rect, {340, 420}));
    EXPECT_FALSE(engine::RectUtility::RectangleContainsScreenPoint(o->rect, {299, 420}));
    // A zero scale has no inverse, so no local point exists. The call must return false and leave
    // the output as it was, which the value 7 makes visible.
    o->transform.SetLocalScale({0, 2, 1});
    local = {7, 7};
    EXPECT_FALSE(engine::RectUtility::ScreenPointToLocalPointInRectangle(o->rect, {340, 420}, nullptr, &local));
    EXPECT_EQ(local, (Vec2{7, 7}));
}

TEST_F(PointerTest, AListenerWhoseOwnerIsGoneIsNeitherCalledNorKept) {
    Object* o = AddImage(*engine, "Button", {540, 960}, {300, 120});
    auto* button = o->AddComponent<engine::Button>();
    Object* panel = engine->CreateObject("Panel");
    // Its use count tells whether the listener still exists: 2 while the lambda holds its copy, 1
    // once the lambda is destroyed.
    auto capture = std::make_shared<int>(0);
    int clicks = 0;
    // The owner is the panel, not the button, so this listener must end with the panel while the
    // button lives on.
    button->AddListener({panel, [&clicks, capture] { ++clicks; }});
    button->AddListener({button, [&] { clicks += 10; }});
    panel->Destroy();
    Frames(1);

    Tap({540, 960});
    EXPECT_EQ(clicks, 10);
    // Checked after a tap, so it does not matter whether the listener is dropped when its owner
    // goes or when the next click finds the owner gone.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    EXPECT_EQ(capture.use_count(), 1) << "the dead listener still holds what it captured";
}
