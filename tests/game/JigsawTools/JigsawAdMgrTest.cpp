#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageRouter.h"
#include "engine/platform/Application.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/JigsawTools/JigsawAdMgr.h"

using game::JigsawAdMgr;
using game::JigsawDynamicData;
using Record = engine::RecordingActivity::Record;

class JigsawAdMgrTest : public GameTest {
protected:
    std::string ConfigPath() const { return "/" + engine::Application::Version() + "/JigsawADInfo.json"; }
    // The bridge, past its first frame (when it picks up the activity) and the config download.
    JigsawAdMgr* StartBridge() {
        const int fetched = content->Requests(ConfigPath());
        JigsawAdMgr* ads = JigsawAdMgr::Instance();
        EXPECT_TRUE(SettleFrames());
        EXPECT_EQ(content->Requests(ConfigPath()), fetched + 1);
        Frames(1);
        return ads;
    }
};

TEST_F(JigsawAdMgrTest, ConfigIsStoredCopiedAndSentThenTheCountdownRuns) {
    content->Put(ConfigPath(), R"({"JigsawAd": 3, "JigsawTimer": 45, "JigsawPercent": 70, "Other": true})", "application/json");
    StartBridge();
    EXPECT_EQ(game::JigsawData::Instance().GameInfo, (game::JigsawADInfo{3, 45, 70}));
    EXPECT_EQ(JigsawDynamicData::AdSwitch, 3);
    EXPECT_EQ(JigsawDynamicData::AdPercent, 70);
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"SendPrama", {3, 70}}}));
    int before = JigsawDynamicData::InterAdCountdown;
    Seconds(3);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, before - 3);
}

TEST_F(JigsawAdMgrTest, EmptyConfigSendsZeros) {
    content->Put(ConfigPath(), "{}", "application/json");
    StartBridge();
    EXPECT_EQ(game::JigsawData::Instance().GameInfo, game::JigsawADInfo{});
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"SendPrama", {0, 0}}}));
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, 0);
}

TEST_F(JigsawAdMgrTest, FailedOrUnreadableConfigChangesNothingButTheCountdownStarts) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "404" : "not an object");
        if (!missing) content->Put(ConfigPath(), "[1, 2, 3]", "application/json");
        engine::LogCapture log;
        StartBridge();
        // The line names the address that failed.
        if (missing) EXPECT_EQ(log.Count("Failed to download file " + content->BaseUrl() + ConfigPath() + ": HTTP/1.1 404 Not Found"), 1);
        else EXPECT_TRUE(log.Contains("ad configuration could not be read"));
        EXPECT_EQ(activity->Count("SendPrama"), 0);
        EXPECT_EQ(JigsawDynamicData::AdSwitch, 1);
        int before = JigsawDynamicData::InterAdCountdown;
        Seconds(2);
        EXPECT_EQ(JigsawDynamicData::InterAdCountdown, before - 2);
        // A fresh run for the second case.
        JigsawAdMgr::Instance()->GetObject().Destroy();
        Frames(1);
        JigsawDynamicData::Reset();
        activity->Clear();
    }
}

TEST_F(JigsawAdMgrTest, CallbackAcceptsTrueAndFalseInAnyCaseAndRejectsTheRest) {
    JigsawAdMgr* ads = StartBridge();
    struct Case {
        const char* text;
        int expected;  // 1 true, 0 false, -1 not invoked
    } cases[] = {{"true", 1}, {"TRUE", 1}, {"  True\n", 1}, {"false", 0}, {" FaLsE ", 0},
                 {"yes", -1}, {"1", -1}, {"", -1}, {"true!", -1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.text);
        int got = -1;
        ads->OpenRewardAd({ads, [&](bool watched) { got = watched; }});
        engine::LogCapture log;
        engine::SendMessage("JigsawAdMgr", "Callback", c.text);
        Frames(1);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.expected < 0 ? 1 : 0);
    }
    EXPECT_EQ(activity->Count("OpenRewardAd"), int(std::size(cases)));
}

TEST_F(JigsawAdMgrTest, ASecondRequestReplacesTheFirstAndOneAnswerPaysOnce) {
    JigsawAdMgr* ads = StartBridge();
    int first = 0, second = 0;
    ads->OpenRewardAd({ads, [&](bool) { ++first; }});
    ads->OpenRewardAd({ads, [&](bool) { ++second; }});
    ads->Callback("true");
    ads->Callback("true");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(JigsawAdMgrTest, OffAndroidRewardsAreGrantedAtOnceAndOtherCallsDoNothing) {
    engine::JavaBridge::SetActivity(nullptr);
    JigsawAdMgr* ads = StartBridge();
    bool granted = false;
    ads->OpenRewardAd({ads, [&](bool watched) { granted = watched; }});
    EXPECT_TRUE(granted);
    ads->OpenInterAd();
    ads->OpenMinAd();
    ads->SubmitMark();
    EXPECT_TRUE(activity->Calls().empty());
}

TEST_F(JigsawAdMgrTest, InterstitialOpensOnlyOnceTheCountdownIsBelowZero) {
    content->Put(ConfigPath(), R"({"JigsawTimer": 7})", "application/json");
    JigsawAdMgr* ads = StartBridge();
    activity->Clear();
    JigsawDynamicData::InterAdCountdown = 0;
    ads->InterstitialCheck();
    EXPECT_EQ(activity->Count("OpenInterAd"), 0);
    JigsawDynamicData::InterAdCountdown = -1;
    ads->InterstitialCheck();
    ads->InterstitialCheck();
    EXPECT_EQ(activity->Count("OpenInterAd"), 1);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, 7);
}
