/*
 * Starts tweens on a live engine, steps its time with Seconds, and between the steps reads the
 * target's transform, the completion counters and the number of tweens the runner still holds.
 * What a check means depends on how much time has been added before it, so the waits are chosen to
 * fall just before or after a delay or an end. The easing curves are plain functions and are
 * checked without an engine.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/async/Ease.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"

using engine::Ease;
using engine::Object;
using engine::Tween;
using engine::Vec3;

using TweenTest = EngineTest;

TEST_F(TweenTest, DelayedTweenEndsExactlyOnTargetAndCompletesOnce) {
    Object* o = engine->CreateObject("O");
    o->transform.SetLocalPosition({0.3f, 0.1f, 0});
    int completed = 0;
    Tween::MoveLocal(*o, {123.456f, -7.89f, 0.7f}, 0.2f).SetDelay(0.5f).OnComplete({o, [&] { ++completed; }});
    // 0.45 s lies within the 0.5 s delay, so the position must still be untouched.
    Seconds(0.45);
    EXPECT_EQ(o->transform.LocalPosition(), (Vec3{0.3f, 0.1f, 0}));
    o->transform.SetLocalPosition({1, 1, 0});  // the start value is read when the delay is over
    // Now at 0.55 s, 0.05 s into a move of 0.2 s: x has left 1 but not yet arrived.
    Seconds(0.1);
    EXPECT_GT(o->transform.LocalPosition().x, 1);
    EXPECT_LT(o->transform.LocalPosition().x, 123.456f);
    EXPECT_EQ(completed, 0);
    Seconds(0.2);
    // The comparison is exact, so the last step has to land on the target value itself and not on
    // a rounded interpolation near it.
    EXPECT_EQ(o->transform.LocalPosition(), (Vec3{123.456f, -7.89f, 0.7f}));
    EXPECT_EQ(completed, 1);
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine->GetService<engine::TweenRunner>().Count(), 0);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
    Object* o = engine->CreateObject("O");
    int completed = 0;
    Tween::Scale(*o, 2.0f, 0.5f).OnComplete({o, [&] { ++completed; }});
    Seconds(0.2);
    // Destroyed at 0.2 s of 0.5 s. The completion is owned by the same object, so the empty runner
    // is checked too, to show that the tween itself is gone.
    o->Destroy();
    Seconds(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine->GetService<engine::TweenRunner>().Count(), 0);
}

TEST_F(TweenTest, KillStopsOrCompletes) {
    Object* o = engine->CreateObject("O");
    int completed = 0;
    Tween::MoveLocalY(*o, 100, 1).OnComplete({o, [&] { ++completed; }});
    Seconds(0.1);
    EXPECT_TRUE(Tween::IsTweening(o));
    // With true, Kill jumps to the end value and calls the completion before it returns. The
    // result is the number of tweens killed.
    EXPECT_EQ(Tween::Kill(*o, true), 1);
    EXPECT_EQ(o->transform.LocalPosition().y, 100);
    EXPECT_EQ(completed, 1);
    Tween::MoveLocalY(*o, -50, 1).OnComplete({o, [&] { ++completed; }});
    Seconds(0.1);
    // Without the flag the object stays where it is. A linear move from 100 to -50 would be at 85
    // after 0.1 s, while one that ran on would end below zero.
    Tween::Kill(*o);
    Seconds(2);
    EXPECT_EQ(completed, 1);
    EXPECT_GT(o->transform.LocalPosition().y, 0);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    // No object owns this callback, so nothing but the delay decides whether it runs.
    Tween::DelayedCall(0.2f, {engine::Owner::Unowned(), [&] { ++calls; }});
    Seconds(0.18);
    EXPECT_EQ(calls, 0);
    Seconds(0.05);
    EXPECT_EQ(calls, 1);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST(EaseTest, CurvesMeetTheirEndsAndBackOvershoots) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack}) {
        EXPECT_EQ(engine::Evaluate(e, 0), 0);
        EXPECT_EQ(engine::Evaluate(e, 1), 1);
        // Catches a curve that is exact at 1 but jumps there: InCubic gives about 0.997 at 0.999.
        EXPECT_NEAR(engine::Evaluate(e, 0.999f), 1, 0.02f);
    }
    // OutBack passes its end value before settling, so the peak is searched in steps of 0.01.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

// A tween bound to the component that started it, or a completion owned by one, outlives neither.
TEST_F(TweenTest, OwnersGoneWhileTweensRunCallNothingAndKeepNothing) {
    Object* target = engine->CreateObject("Target");
    Object* starter = engine->CreateObject("Starter");
    Object* listener = engine->CreateObject("Listener");
    // Each stored callback holds a copy of this pointer, so a use count back at 1 proves that all
    // of them were destroyed.
    auto capture = std::make_shared<int>(0);
    int completed = 0;
    // The target and the completion's owner both live on here, so the binding to the starter alone
    // has to stop this tween.
    Tween::MoveLocalX(*target, 100, 1).BindTo(starter).OnComplete({target, [&completed, capture] { ++completed; }});
    Tween::MoveLocalY(*target, 50, 1).OnComplete({listener, [&completed, capture] { ++completed; }});
    Tween::DelayedCall(0.5f, {listener, [&completed, capture] { ++completed; }});
    Seconds(0.3);
    starter->Destroy();
    listener->Destroy();
    // Lets the destruction take effect before the resting place of x is read.
    Seconds(0.1);
    float stoppedAt = target->transform.LocalPosition().x;
    Seconds(2);
    EXPECT_EQ(target->transform.LocalPosition().x, stoppedAt) << "the bound tween went on after its owner";
    EXPECT_EQ(target->transform.LocalPosition().y, 50) << "the target's own tween runs to its end";
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine->GetService<engine::TweenRunner>().Count(), 0);
    EXPECT_EQ(capture.use_count(), 1);
}
