#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "EngineFixture.h"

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
