/*
 * Drives engine::App through whole frames and checks what the engine shows afterwards: the virtual
 * clock, the ways a run can end, how long an idle window may sleep, and how SDL input reaches full
 * screen and the pointer. The fixture supplies engine, app and journal; a test sets up objects or
 * Late hooks, runs frames, then reads state back. Input and scheduled work take effect only once a
 * frame runs, so the order of pushing, running a frame and checking matters. Window tests first
 * rebuild the fixture with RestartInWindow and skip when no dummy video driver is there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "core/ProbeComponent.h"
#include "ui/UiTestUtil.h"
#include "engine/app/StopAwareInput.h"
#include "engine/app/Window.h"
#include "engine/async/Tween.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Keys.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

using AppTest = EngineTest;

// At 30 frames a second, two seconds are 60 frames of 1/30 s each, however fast the machine really
// runs them.
TEST_F(AppTest, HeadlessRunAdvancesTheVirtualClockByTargetFrames) {
    engine->SetTargetFrameRate(30);
    app->RunSeconds(2);
    EXPECT_EQ(engine->GetTime().FrameCount(), 60);
    EXPECT_NEAR(engine->GetTime().Now(), 2.0, 1e-4);
    // The scale affects only the frames that follow: 30 more frames add 1 s of unscaled time but
    // 0.5 s of scaled time, hence 2.5 against 3.0.
    engine->GetTime().SetTimeScale(0.5f);
    app->RunFrames(30);
    EXPECT_NEAR(engine->GetTime().Now(), 2.5, 1e-4);
    EXPECT_NEAR(engine->GetTime().UnscaledNow(), 3.0, 1e-4);
}

TEST_F(AppTest, RunStopsAtQuitRequestAndSendsQuit) {
    // The request is made inside frame 10, which still completes and is the last; the 100 passed
    // to Run is only an upper bound.
    engine->AddFrameHook(engine::FramePhase::Late, [this] {
        if (engine->GetTime().FrameCount() == 10) engine->RequestQuit();
    });
    EXPECT_EQ(app->Run(100), 0);
    EXPECT_EQ(engine->GetTime().FrameCount(), 10);
}

TEST_F(AppTest, FrameObserverSeesTheWallTimeOfEveryFrame) {
    std::vector<double> seen;
    app->SetFrameObserver([&](double seconds) { seen.push_back(seconds); });
    // One slow frame among quick ones: the observer measures work, not the virtual clock.
    engine->AddFrameHook(engine::FramePhase::Late, [this] {
        // The frame count is already 1 during the first frame, so the sleep at count 2 lands in
        // seen[1].
        if (engine->GetTime().FrameCount() == 2) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    });
    app->RunFrames(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_GE(seen[1], 0.03);
    EXPECT_LT(seen[0], seen[1]);
}

// A headless run has no window to close: a stop signal takes its place, at the next frame.
TEST_F(AppTest, AStopSignalEndsTheRunWithOneQuitAndTheShellsStatus) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        journal.clear();
        engine::Object* probe = engine->CreateObject("Probe");
        probe->AddComponent<Probe>(&journal, "p");
        // std::raise returns only after the handler has run on this thread, so the signal is known
        // to be received before frame 5 ends.
        engine->AddFrameHook(engine::FramePhase::Late, [this, signal] {
            if (engine->GetTime().FrameCount() == 5) std::raise(signal);
        });
        // The longest run allowed, so that stopping at frame 5 can only be the signal's doing.
        app->RunSeconds(engine::App::kMaxRunSeconds);
        EXPECT_EQ(engine->GetTime().FrameCount(), 5);
        EXPECT_EQ(app->StopSignal(), signal);
        // Shells report a process ended by a signal as 128 plus its number: SIGINT is 2 and gives
        // 130, SIGTERM is 15 and gives 143.
        EXPECT_EQ(app->Finish(0), 128 + signal);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Quit"), 1);
        // A status of the run's own comes first.
        EXPECT_EQ(app->Finish(3), 3);
        // A fresh app for the next signal; it starts with none received.
        app.reset();
        // The app holds a reference to the engine, so it goes first and the engine after it; the
        // new pair is built in the opposite order.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{.workerThreads = 2, .seed = 5});
        app = std::make_unique<engine::App>(*engine, engine::App::Options{.headless = true});
        EXPECT_EQ(app->StopSignal(), 0);
    }
}

// A script typed on standard input ends at a stop signal even when the signal came between two
// reads, before the next one started: a plain blocking read would wait for good for a line the
// writer never sends.
TEST_F(AppTest, ATypedScriptEndsAtAStopSignalThatCameBetweenTwoReads) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The seven bytes include the newline, so the first getline completes although the write end
    // is still open.
    ASSERT_EQ(write(ends[1], "wait 1\n", 7), 7);
    engine::StopAwareInput typed(ends[0]);
    std::string line;
    ASSERT_TRUE(std::getline(typed, line));
    EXPECT_EQ(line, "wait 1");
    // The handler has finished when raise returns, which puts the signal strictly between the two
    // reads.
    std::raise(SIGINT);
    // The writer stays open and silent: only the signal can end this read.
    EXPECT_FALSE(std::getline(typed, line));
    EXPECT_EQ(app->StopSignal(), SIGINT);
    close(ends[0]);
    close(ends[1]);
}

// The exit rule maps 0 to 4 and passes other statuses through. It is applied at each Finish, while
// the Quit message goes out at the first one only.
TEST_F(AppTest, FinishSendsTheQuitOnceAndAppliesTheExitRule) {
    engine->CreateObject("Probe")->AddComponent<Probe>(&journal, "p");
    app->SetExitRule([](int status) { return status == 0 ? 4 : status; });
    app->RunFrames(2);
    EXPECT_EQ(app->Finish(0), 4);
    EXPECT_EQ(app->Finish(2), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Quit"), 1);
    EXPECT_TRUE(engine->QuitRequested());
}

namespace {
// A wait that only a posted completion ends, as a download's.
struct PostedFlag {
    // A pointer, so that Ready sees the current value of the flag at each check and not the one
    // from when the wait began.
    const bool* done;
    bool Ready() const { return *done; }
    void Result() const {}
    double WakeAt() const { return engine::kWakeOnPost; }
};

// Offers one routine for each kind of wait that the idle test tells apart: a known time, a time
// hidden in an inner routine, the next frame, a polled condition and a posted completion.
class Waiter : public engine::Cloneable<Waiter> {
public:
    engine::Routine For(double seconds) { co_await engine::Seconds(seconds); }
    // The outer routine has no due time of its own; the idle wait has to come from the inner one
    // it awaits.
    engine::Routine Nested(double seconds) { co_await For(seconds); }
    engine::Routine OneFrame() { co_await engine::NextFrame(); }
    // The condition could turn true in any frame and nothing announces it, so this wait keeps the
    // frames coming.
    engine::Routine Until() { co_await engine::WaitUntil([] { return false; }); }
    engine::Routine Posted() { co_await PostedFlag{&never}; }
    void Start(engine::Routine r) { StartRoutine(std::move(r)); }
    // Stays false, so Posted never ends. It is a member because the suspended routine keeps a
    // pointer to it.
    bool never = false;
};
}  // namespace

// Each row schedules one thing and gives the longest sleep that would not delay it: 0 when the
// next frame has work, the due time in real seconds when it is known, and kMax when nothing is due
// sooner.
TEST_F(AppTest, AnIdleWindowWaitsUntilTheNextScheduledWork) {
    constexpr double kMax = engine::App::kMaxIdleSeconds;
    struct Case {
        const char* what;
        std::function<void(Waiter&)> schedule;
        double wait;
    } cases[] = {
        {"nothing", [](Waiter&) {}, kMax},
        {"a timed call", [](Waiter& w) { w.Invoke([] {}, 0.1f); }, 0.1},
        {"a timed call in slowed time", [this](Waiter& w) {
             // At half speed, 0.05 s of scaled time takes 0.1 s of real time, and the window
             // sleeps in real time.
             engine->GetTime().SetTimeScale(0.5f);
             w.Invoke([] {}, 0.05f);
         }, 0.1},
        {"a timed call in stopped time", [this](Waiter& w) {
             // Stopped time never reaches the due moment, so only the cap limits the wait.
             engine->GetTime().SetTimeScale(0);
             w.Invoke([] {}, 0.05f);
         }, kMax},
        {"a timed call beyond the longest wait", [](Waiter& w) { w.Invoke([] {}, 3); }, kMax},
        {"a routine waiting seconds", [](Waiter& w) { w.Start(w.For(0.05)); }, 0.05},
        {"a routine waiting for one that waits", [](Waiter& w) { w.Start(w.Nested(0.08)); }, 0.08},
        {"a routine waiting a frame", [](Waiter& w) { w.Start(w.OneFrame()); }, 0},
        {"a routine polling a condition", [](Waiter& w) { w.Start(w.Until()); }, 0},
        {"a routine waiting for a posted completion", [](Waiter& w) { w.Start(w.Posted()); }, kMax},
        {"a posted completion not yet run", [this](Waiter&) { engine->Queue().Post([] {}); }, 0},
        {"a tween", [](Waiter& w) { engine::Tween::Scale(w.GetObject(), 2.0f, 1); }, 0},
        {"a start", [this](Waiter&) { engine->CreateObject("Late")->AddComponent<Waiter>(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each row, or the time scale and pending work of the row before would
        // change the result.
        Restart();
        auto* waiter = engine->CreateObject("Waiter")->AddComponent<Waiter>();
        // Gets the waiter's own start out of the way; a start still pending makes the wait 0, as
        // the last row shows.
        Frames(1);
        c.schedule(*waiter);
        EXPECT_NEAR(app->IdleWait(), c.wait, 1e-4);
    }
    // A frame that drew something new is followed by the next one at the frame rate.
    Restart();
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.SetDrawEveryFrame(true);
    auto* image = engine->CreateObject("Image");
    image->rect.SetSize({100, 100});
    image->AddComponent<engine::Image>();
    // The image is new in this frame, so the wait is 0; the second frame draws the same picture
    // again and the wait goes up to kMax.
    Frames(1);
    EXPECT_EQ(app->IdleWait(), 0);
    Frames(1);
    EXPECT_EQ(app->IdleWait(), kMax);
}

TEST_F(AppTest, APostFromAnotherThreadWakesAWaitingWindow) {
    if (!RestartInWindow()) GTEST_SKIP() << "no dummy video driver";
    Frames(1);
    EXPECT_FALSE(app->WaitForEvent(0.02)) << "nothing came";
    std::thread poster([this] { engine->Queue().Post([] {}); });
    // Joined before the wait begins, so the post is already in: a wake-up that comes early must be
    // kept, not lost. The 30 seconds are only a limit.
    poster.join();
    EXPECT_TRUE(app->WaitForEvent(30));
}

// Both routes, an SDL event and a key put straight into the engine's input queue, must end in the
// same toggle. The second press returns to windowed mode, which the next route's first assertion
// relies on.
TEST_F(AppTest, F11FromTheKeyboardOrAScriptTogglesFullScreen) {
    if (!RestartInWindow(540, 960)) GTEST_SKIP() << "no dummy video driver";
    engine::Window& window = *app->GetWindow();
    struct Press {
        const char* how;
        std::function<void()> press;
    } presses[] = {
        {"a key event", [] {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.keysym.sym = SDLK_F11;
             SDL_PushEvent(&e);
         }},
        {"the driver's key", [this] { engine->GetService<engine::InputQueue>().Push(*engine::KeyInputNamed("F11")); }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.how);
        ASSERT_FALSE(window.Fullscreen());
        p.press();
        Frames(1);
        EXPECT_TRUE(window.Fullscreen());
        p.press();
        Frames(1);
        EXPECT_FALSE(window.Fullscreen());
    }
}

namespace {
// Writes down the pointer callbacks in the order they arrive, so one comparison checks both which
// came and in what sequence.
class TouchLog : public engine::Cloneable<TouchLog>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { seen.push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { seen.push_back("click"); }
    std::vector<std::string> seen;
};

// SDL gives finger positions as fractions of the window, so 0.5, 0.5 in a 540 by 960 window is the
// point 270, 480. SDL_PushEvent copies the event, so the local one may go out of scope.
void PushFinger(std::uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}
}  // namespace

// A browser numbers a page's touches as it likes; a phone's second finger must not move or lift
// the first one's pointer.
TEST_F(AppTest, TheFirstFingerDownIsThePointerUntilItLifts) {
    if (!RestartInWindow(540, 960)) GTEST_SKIP() << "no dummy video driver";
    auto* log = uitest::AddImage(*engine, "Target", {540, 960}, {400, 400})->AddComponent<TouchLog>();
    Frames(1);
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    Frames(1);
    // Finger 9 goes down, moves and lifts while finger 7 is still held. Had any of it reached the
    // pointer, the log would hold more than the one "down".
    PushFinger(SDL_FINGERDOWN, 9, 0.95f, 0.95f);
    PushFinger(SDL_FINGERMOTION, 9, 0.9f, 0.9f);
    PushFinger(SDL_FINGERUP, 9, 0.9f, 0.9f);
    Frames(1);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down"})) << "the second finger is no pointer";
    // Finger 7 lifts where it went down, so the release also counts as a click.
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Frames(1);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down", "up", "click"}));
    // Lifted, the pointer goes to whichever finger touches next.
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Frames(1);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
}
