/*
 * Checks coroutines that components run across frames, and calls delayed by time. Host supplies
 * the routine bodies and records when they progress; the tests start them with StartRoutine,
 * advance the engine by Frames or Seconds, and compare counters and times. A routine runs at once
 * up to its first wait and is then resumed by the frames. Both routines and timed calls end with
 * their object, but only routines are stopped by deactivation.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimerQueue.h"

using engine::Object;
using engine::Routine;

namespace {
class Host : public engine::Cloneable<Host> {
public:
    // The loading bar's shape: fill per frame until the time is up, then a short wait.
    Routine Bar(float loadTime) {
        float t = 0;
        while (t < loadTime) {
            // Recorded before the wait, so the first fill is 0 and a value of 1 is never stored:
            // the loop ends as soon as t reaches loadTime.
            fills.push_back(t / loadTime);
            co_await engine::NextFrame();
            t += GetTime().Delta();
        }
        barDoneAt = GetTime().Now();
        co_await engine::Seconds(0.1);
        doneAt = GetTime().Now();
        doneFrame = GetTime().FrameCount();
    }
    Routine Wait(double s) {
        co_await engine::Seconds(s);
        doneAt = GetTime().Now();
        doneFrame = GetTime().FrameCount();
    }
    Routine Child(int& steps) {
        ++steps;
        co_await engine::NextFrame();
        ++steps;
    }
    Routine Parent(int& steps) {
        co_await Child(steps);
        co_await Child(steps);
        parentDone = true;
    }
    Routine Forever(int& ticks) {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    void Fire() { ++fired; }

    std::vector<float> fills;
    double barDoneAt = -1, doneAt = -1;
    long doneFrame = -1;
    bool parentDone = false;
    int fired = 0;
};

struct Gate {
    // Only pointed to, so the flag must outlive the routine that waits on this gate.
    bool* flag;
    int value;
    bool Ready() const { return *flag; }
    int Result() const { return value; }
};
}  // namespace

using RoutineTest = EngineTest;

TEST_F(RoutineTest, SecondsEndInTheFrameWhereTheTimeHasPassed) {
    Host* h = engine->CreateObject("H")->AddComponent<Host>();
    Frames(1);
    double start = engine->GetTime().Now();
    h->StartRoutine(h->Wait(20));
    Frames(1199);
    EXPECT_LT(h->doneAt, 0);
    Frames(1);
    // At 60 frames a second 20 s take 1200 frames. One frame ran before the start, so the wait is
    // still open after frame 1200 and ends in frame 1201.
    EXPECT_EQ(h->doneFrame, 1201);
    EXPECT_NEAR(h->doneAt - start, 20.0, 1e-4);
}

TEST_F(RoutineTest, LoadingBarRisesLinearlyAndWaitsAfterwards) {
    Host* h = engine->CreateObject("H")->AddComponent<Host>();
    h->StartRoutine(h->Bar(1.0f));
    Seconds(2);
    ASSERT_GE(h->fills.size(), 60u);
    EXPECT_EQ(h->fills.front(), 0.0f);
    for (std::size_t i = 1; i < h->fills.size(); ++i) EXPECT_NEAR(h->fills[i] - h->fills[i - 1], 1.0f / 60, 1e-4f);
    EXPECT_LT(h->fills.back(), 1.0f);
    EXPECT_NEAR(h->doneAt - h->barDoneAt, 0.1, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, AwaitedRoutinesRunInsideTheirParent) {
    Host* h = engine->CreateObject("H")->AddComponent<Host>();
    int steps = 0;
    h->StartRoutine(h->Parent(steps));
    EXPECT_EQ(steps, 1);
    Frames(1);
    // One frame finishes the first child (2) and lets the parent start the second in the same
    // frame (3); awaiting a child costs no extra frame.
    EXPECT_EQ(steps, 3);
    Frames(1);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(h->parentDone);
}

TEST_F(RoutineTest, PollableResultIsTheValueOfTheAwait) {
    Host* h = engine->CreateObject("H")->AddComponent<Host>();
    bool flag = false;
    int got = 0;
    // The scheduler polls Ready, and Result becomes the value of co_await. The pointers are
    // parameters because a coroutine copies those into its own frame, unlike a lambda's captures.
    auto body = [](bool* f, int* out) -> Routine { *out = co_await Gate{f, 42}; };
    h->StartRoutine(body(&flag, &got));
    Frames(3);
    EXPECT_EQ(got, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(got, 42);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    Object* o = engine->CreateObject("H");
    Host* h = o->AddComponent<Host>();
    int ticks = 0;
    h->StartRoutine(h->Forever(ticks));
    Frames(3);
    EXPECT_EQ(ticks, 4);
    o->SetActive(false);
    o->SetActive(true);
    Frames(3);
    // Coming back to life does not resume a stopped routine; it has to be started again.
    EXPECT_EQ(ticks, 4);
    h->StartRoutine(h->Forever(ticks));
    Frames(1);
    o->Destroy();  // takes effect at the end of this frame, after one more tick
    Frames(3);
    // 4 from before, 1 at the new start, 1 in the next frame and 1 in the frame that ends with the
    // destruction.
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(engine->Routines().Count(), 0);
}

TEST_F(RoutineTest, TimedCallsFireOnceAlsoWhenInactiveAndNeverAfterDeath) {
    Object* o = engine->CreateObject("H");
    Host* h = o->AddComponent<Host>();
    h->Invoke(&Host::Fire, 1.5f);
    o->SetActive(false);
    Seconds(1.45);
    EXPECT_EQ(h->fired, 0);
    // 1.45 + 0.06 = 1.51 s, just past the 1.5 s delay, and the object is inactive throughout.
    Seconds(0.06);
    EXPECT_EQ(h->fired, 1);
    Seconds(3);
    EXPECT_EQ(h->fired, 1);

    int afterDeath = 0;
    auto capture = std::make_shared<int>(0);
    h->Invoke([&afterDeath, capture] { ++afterDeath; }, 0.5f);
    o->Destroy();
    Seconds(1);
    EXPECT_EQ(afterDeath, 0);
    EXPECT_EQ(engine->Timers().Count(), 0);
    // A count of 1 leaves only the local pointer, so the callable itself was released.
    EXPECT_EQ(capture.use_count(), 1) << "the dropped call still holds what it captured";
}
