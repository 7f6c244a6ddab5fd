#include <gtest/gtest.h>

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
