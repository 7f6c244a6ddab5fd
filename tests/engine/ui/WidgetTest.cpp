#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/ui/ImageTweens.h"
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
    tap();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->ActiveSelf());
    tap();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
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
    copy->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(calls, 0);
}

TEST_F(WidgetTest, FadeAndFillTweensReachTheirTargetsAndDieWithTheImage) {
    Object* o = AddImage(*engine, "Bar", {540, 960}, {400, 40});
    auto* image = o->GetComponent<engine::Image>();
    image->fillAmount = 0;
    bool faded = false;
    engine::FadeTo(*image, 0.25f, 0.5f).OnComplete({image, [&] { faded = true; }});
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
