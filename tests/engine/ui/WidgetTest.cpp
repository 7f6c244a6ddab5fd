/*
 * Runs toggles, image tweens and number counts on a live engine and checks the state they leave.
 * Where input or tweens are involved, a test starts the action and then advances time with Frames
 * or Seconds, since the effect comes only as frames run. Checks made midway through a fill or
 * count rely on linear easing.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTweens.h"
#include "engine/ui/Toggle.h"

using engine::Object;
using Kind = engine::InputEvent::Kind;
using uitest::AddImage;

using WidgetTest = EngineTest;

TEST_F(WidgetTest, ToggleFlipsOnClickAndTellsItsHandlers) {
    Object* o = AddImage(*engine, "Sound", {540, 960}, {100, 100});
    Object* check = AddImage(*engine, "Check", {0, 0}, {80, 80}, engine::Color::White(), o);
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener({toggle, [&](bool on) { seen.push_back(on); }});
    auto& events = engine->GetService<engine::EventSystem>();
    auto tap = [&] {
        events.Inject(Kind::PointerDown, {540, 960});
        events.Inject(Kind::PointerUp, {540, 960});
        Frames(1);
    };
    // A new toggle is on, so the first tap turns it off and hides its graphic.
    tap();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->ActiveSelf());
    tap();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The silent setter still hides the graphic but adds nothing to seen. The toggle is then
    // already off, so SetIsOn(false) changes nothing and seen stays at two.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->ActiveSelf());
    toggle->SetIsOn(false);
    EXPECT_EQ(seen.size(), 2u) << "no change, no call";
    toggle->interactable = false;
    tap();
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(WidgetTest, CopiedWidgetsDropTheOriginalsHandlers) {
    auto tmpl = engine->CreateTemplate("Tmpl");
    auto* t = tmpl->AddComponent<engine::Toggle>();
    int calls = 0;
    t->onValueChanged.AddListener({t, [&](bool) { ++calls; }});
    Object* copy = engine->Instantiate(*tmpl);
    // The copy starts on, so this is a real change: a handler carried over from the template would
    // raise calls to 1.
    copy->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(calls, 0);
}

TEST_F(WidgetTest, FadeAndFillTweensReachTheirTargetsAndDieWithTheImage) {
    Object* o = AddImage(*engine, "Bar", {540, 960}, {400, 40});
    auto* image = o->GetComponent<engine::Image>();
    image->fillAmount = 0;
    bool faded = false;
    engine::FadeTo(*image, 0.25f, 0.5f).OnComplete({image, [&] { faded = true; }});
    // Half a second into a linear fill from 0 to 0.8 the amount is 0.4, while the shorter fade has
    // already ended.
    engine::FillTo(*image, 0.8f, 1.0f).SetEase(engine::Ease::Linear);
    Seconds(0.5);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_NEAR(image->fillAmount, 0.4f, 0.02f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);

    engine::FillTo(*image, 0.0f, 1.0f);
    std::uint64_t id = image->Id();
    EXPECT_TRUE(engine::Tween::IsTweening(id));
    o->Destroy();
    Frames(2);
    EXPECT_FALSE(engine::Tween::IsTweening(id));
}

TEST_F(WidgetTest, ACountWalksTheShownNumberToItsValueAndANewCountGoesOnFromWhereItStands) {
    Object* o = engine->CreateObject("Count");
    auto* text = o->AddComponent<engine::Text>();
    // halfway is the mean of both ends: 570 to 0 gives 285, and 2147483642 to 2147483647 gives
    // 2147483644.5, within the tolerance of 1.
    struct Case {
        const char* shown;
        long long value;
        long long halfway;  // shown after half the time of a linear count
    } cases[] = {
        {"100", 120, 110},
        {"570", 0, 285},
        {"2147483642", 2147483647, 2147483645},  // beyond a float's precision, still exact at the end
        {"Loading", 40, 40},                      // no number shown: no count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        text->text = c.shown;
        engine::CountTo(*text, c.value, 1.0f).SetEase(engine::Ease::Linear);
        Seconds(0.5);
        EXPECT_NEAR(std::stoll(text->text), c.halfway, 1);
        Seconds(0.6);
        EXPECT_EQ(text->text, std::to_string(c.value));
    }

    text->text = "0";
    engine::CountTo(*text, 100, 1.0f).SetEase(engine::Ease::Linear);
    Seconds(0.5);
    // The first count stands near 50 with half its time left. The second takes over from there, so
    // half its own time later about 25 is shown.
    engine::CountTo(*text, 0, 1.0f).SetEase(engine::Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(std::stoll(text->text), 25, 2) << "the second count starts from the number the first reached";
    Seconds(0.6);
    EXPECT_EQ(text->text, "0");
}
