#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "core/ProbeComponent.h"

using AppTest = EngineTest;

TEST_F(AppTest, HeadlessRunAdvancesTheVirtualClockByTargetFrames) {
    engine->SetTargetFrameRate(30);
    app->RunSeconds(2);
    EXPECT_EQ(engine->GetTime().FrameCount(), 60);
    EXPECT_NEAR(engine->GetTime().Now(), 2.0, 1e-4);
    engine->GetTime().SetTimeScale(0.5f);
    app->RunFrames(30);
    EXPECT_NEAR(engine->GetTime().Now(), 2.5, 1e-4);
    EXPECT_NEAR(engine->GetTime().UnscaledNow(), 3.0, 1e-4);
}

TEST_F(AppTest, RunStopsAtQuitRequestAndSendsQuit) {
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
        engine->AddFrameHook(engine::FramePhase::Late, [this, signal] {
            if (engine->GetTime().FrameCount() == 5) std::raise(signal);
        });
        app->RunSeconds(engine::App::kMaxRunSeconds);
        EXPECT_EQ(engine->GetTime().FrameCount(), 5);
        EXPECT_EQ(app->StopSignal(), signal);
        EXPECT_EQ(app->Finish(0), 128 + signal);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Quit"), 1);
        // A status of the run's own comes first.
        EXPECT_EQ(app->Finish(3), 3);
        // A fresh app for the next signal; it starts with none received.
        app.reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{.workerThreads = 2, .seed = 5});
        app = std::make_unique<engine::App>(*engine, engine::App::Options{.headless = true});
        EXPECT_EQ(app->StopSignal(), 0);
    }
}

TEST_F(AppTest, FinishSendsTheQuitOnceAndAppliesTheExitRule) {
    engine->CreateObject("Probe")->AddComponent<Probe>(&journal, "p");
    app->SetExitRule([](int status) { return status == 0 ? 4 : status; });
    app->RunFrames(2);
    EXPECT_EQ(app->Finish(0), 4);
    EXPECT_EQ(app->Finish(2), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Quit"), 1);
    EXPECT_TRUE(engine->QuitRequested());
}
