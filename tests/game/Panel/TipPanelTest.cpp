/*
 * Tests the toast and the interstitial check that runs when a panel closes, on objects built by
 * hand instead of the menu scene. Hiding a panel asks for an interstitial if the shared countdown
 * is below zero, and then refills the countdown from JigsawTimer. The toast hides itself after 1.5
 * seconds and passes through the same check. The countdown is static, so each test that depends on
 * it sets it first.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Panel/TipPanel.h"

using game::JigsawDynamicData;

class TipPanelTest : public GameTest {
protected:
    void SetUp() override {
        engine::Object* tipObject = engine->CreateObject("Tip");
        engine::Object* label = engine->CreateObject("Text", tipObject);
        tip = tipObject->AddComponent<game::TipPanel>();
        tip->tipText = label->AddComponent<engine::Text>();
        tipObject->SetActive(false);
        panel = engine->CreateObject("Panel")->AddComponent<game::UIPanel>();
        // The value the countdown returns to after an interstitial.
        game::JigsawData::Instance().GameInfo.JigsawTimer = 30;
        game::JigsawAdMgr::Instance();  // picks up the activity before its first frame
        Frames(1);
        // Drops the calls made during start-up, so that the counts begin at zero.
        activity->Clear();
    }
    game::TipPanel* tip = nullptr;
    game::UIPanel* panel = nullptr;
};

TEST_F(TipPanelTest, ASecondToastShowsItsTextButTheFirstCloseStillComes) {
    tip->Show(std::string("Insufficient gold"));
    EXPECT_TRUE(tip->GetObject().ActiveSelf());
    EXPECT_EQ(tip->tipText->text, "Insufficient gold");
    Seconds(1.0);
    tip->Show(std::string("Please purchase items"));
    EXPECT_EQ(tip->tipText->text, "Please purchase items");
    // 1.45 s after the first Show, so the toast is still up; the next 0.1 s passes the 1.5 s mark.
    // The second Show did not restart the time, and its text was up for only about half a second.
    Seconds(0.45);
    EXPECT_TRUE(tip->GetObject().ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(tip->GetObject().ActiveSelf());  // 1.5 s after the first Show
    // Shown without a text, the toast clears the previous one.
    tip->Show();
    EXPECT_EQ(tip->tipText->text, "");
}

TEST_F(TipPanelTest, ClosesBringAnInterstitialOnlyOnceTheCountdownIsBelowZero) {
    // Zero is the boundary and does not yet bring an advertisement.
    JigsawDynamicData::InterAdCountdown = 0;
    panel->Hide();
    EXPECT_EQ(activity->Count("OpenInterAd"), 0);
    JigsawDynamicData::InterAdCountdown = -1;
    panel->Hide();  // already hidden: the check runs all the same
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(activity->Count("OpenInterAd"), 1);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, 30);
    // The countdown was refilled to 30 just before, so this close brings nothing.
    panel->Hide();
    EXPECT_EQ(activity->Count("OpenInterAd"), 1);
}

TEST_F(TipPanelTest, TheToastsOwnCloseCountsAsAPanelClose) {
    tip->Show(std::string("Save Successful"));
    JigsawDynamicData::InterAdCountdown = -1;
    // Just past the toast's 1.5 s, with no call to Hide from the test.
    Seconds(1.6);
    EXPECT_FALSE(tip->GetObject().ActiveSelf());
    EXPECT_EQ(activity->Count("OpenInterAd"), 1);
}
