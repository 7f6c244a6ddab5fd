/*
 * Runs the ad bridge against the fixture's content server and an activity that records the calls
 * it gets, so both ends can be checked. A test puts a JSON configuration on the server,
 * StartBridge lets the bridge download it, and the checks follow the values into the save data,
 * the JigsawDynamicData statics and the SendPrama call. The other tests drive the reward callback
 * and the interstitial countdown directly. The document has to be in place before StartBridge,
 * because the bridge asks for it just once as it starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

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
    // The path carries the application version, so each version of the game reads its own
    // document.
    std::string ConfigPath() const { return "/" + engine::Application::Version() + "/JigsawADInfo.json"; }
    // The bridge, past its first frame (when it picks up the activity) and the config download.
    JigsawAdMgr* StartBridge() {
        // Counted relative to the requests so far, since one test starts the bridge again and
        // again on the same server.
        const int fetched = content->Requests(ConfigPath());
        JigsawAdMgr* ads = JigsawAdMgr::Instance();
        EXPECT_TRUE(SettleFrames());
        EXPECT_EQ(content->Requests(ConfigPath()), fetched + 1);
        Frames(1);
        return ads;
    }
};

TEST_F(JigsawAdMgrTest, ConfigIsStoredCopiedAndSentThenTheCountdownRuns) {
    // The unknown member is there to show that it does not disturb the three that are read.
    content->Put(ConfigPath(), R"({"JigsawAd": 3, "JigsawTimer": 45, "JigsawPercent": 70, "Other": true})", "application/json");
    StartBridge();
    EXPECT_EQ(game::JigsawData::Instance().GameInfo, (game::JigsawADInfo{3, 45, 70}));
    EXPECT_EQ(JigsawDynamicData::AdSwitch, 3);
    EXPECT_EQ(JigsawDynamicData::AdPercent, 70);
    // Comparing the whole list also proves that the timer stays on this side: just the switch and
    // the percentage cross to the activity, and only once.
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"SendPrama", {3, 70}}}));
    int before = JigsawDynamicData::InterAdCountdown;
    Seconds(3);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, before - 3);
}

// An empty object is a valid configuration. Absent members read as 0 and are sent on all the same,
// and the countdown becomes 0 instead of keeping its first minute, so 0 counts as a real timer
// while a negative one does not.
TEST_F(JigsawAdMgrTest, EmptyConfigSendsZeros) {
    content->Put(ConfigPath(), "{}", "application/json");
    StartBridge();
    EXPECT_EQ(game::JigsawData::Instance().GameInfo, game::JigsawADInfo{});
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"SendPrama", {0, 0}}}));
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, 0);
}

// A document is refused whole: with JigsawAd "1" and JigsawTimer 5 the stored timer stays at 30,
// although 5 alone would be fine. Nothing goes to the activity, yet the countdown has to run as in
// a normal start.
TEST_F(JigsawAdMgrTest, FailedOrUnreadableConfigKeepsThePreviousOneButTheCountdownStarts) {
    struct Case {
        std::optional<std::string> body;  // none: the server has no document
        std::string logged;               // empty: the line names the address that failed
    } cases[] = {
        {std::nullopt, ""},
        {"[1, 2, 3]", "ad configuration could not be read"},
        // Numbers that are not 32-bit integers are refused, not converted.
        {R"({"JigsawTimer": 1e30})", "JigsawTimer is not a 32-bit integer: 1e+30"},
        {R"({"JigsawTimer": 4294967295})", "JigsawTimer is not a 32-bit integer: 4294967295"},
        {R"({"JigsawTimer": 2.9})", "JigsawTimer is not a 32-bit integer: 2.9"},
        {R"({"JigsawAd": "1", "JigsawTimer": 5})", "JigsawAd is not a 32-bit integer"},
        {R"({"JigsawPercent": -2147483649})", "JigsawPercent is not a 32-bit integer"},
        // Refused before anything walks it: the message for a bad member once dumped it whole,
        // one call a level, and 100,000 levels overflowed the stack at every start.
        {R"({"JigsawAd": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 64 levels"},
        // A bad member is shown by a cut prefix, however long.
        {R"({"JigsawAd": ")" + std::string(5000, 'x') + R"("})",
         "JigsawAd is not a 32-bit integer: \"" + std::string(39, 'x') + "..."},
    };
    // These numbers occur in none of the bodies above, so even a partly applied document would
    // show in the comparison.
    const game::JigsawADInfo previous{2, 30, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body ? c.body->substr(0, 60) : "404");
        game::JigsawData::Instance().GameInfo = previous;
        // The case without a body must stay first: nothing here takes a document off the server
        // again, so after any other case it would find one and not get its 404.
        if (c.body) content->Put(ConfigPath(), *c.body, "application/json");
        engine::LogCapture log;
        StartBridge();
        std::string logged = !c.logged.empty() ? c.logged
                                               : "Failed to download file " + content->BaseUrl() + ConfigPath() + ": HTTP/1.1 404 Not Found";
        EXPECT_EQ(log.Count(logged), 1);
        EXPECT_EQ(game::JigsawData::Instance().GameInfo, previous);
        EXPECT_EQ(activity->Count("SendPrama"), 0);
        // Still 1 although the stored configuration says 2: after a failure the stored values are
        // not copied into the statics.
        EXPECT_EQ(JigsawDynamicData::AdSwitch, 1);
        int before = JigsawDynamicData::InterAdCountdown;
        Seconds(2);
        EXPECT_EQ(JigsawDynamicData::InterAdCountdown, before - 2);
        // A fresh run for the next case.
        JigsawAdMgr::Instance()->GetObject().Destroy();
        Frames(1);
        // The statics and the recorded calls outlive the destroyed bridge, so they are cleared by
        // hand or this case would leak into the next.
        JigsawDynamicData::Reset();
        activity->Clear();
    }
}

// Taken literally, a negative timer would open an interstitial at every panel close; it counts as
// unset instead, and interstitials keep the minute a run starts with between them.
TEST_F(JigsawAdMgrTest, NegativeTimerKeepsTheFirstMinuteBetweenInterstitials) {
    content->Put(ConfigPath(), R"({"JigsawAd": 1, "JigsawTimer": -2147483648, "JigsawPercent": 5})", "application/json");
    engine::LogCapture log;
    JigsawAdMgr* ads = StartBridge();
    // The record keeps the number as it was sent, INT_MIN included; only the countdown ignores it.
    EXPECT_EQ(game::JigsawData::Instance().GameInfo, (game::JigsawADInfo{1, INT_MIN, 5}));
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"SendPrama", {1, 5}}}));
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, JigsawDynamicData::kFirstInterAdSeconds);
    EXPECT_TRUE(log.Contains("JigsawTimer -2147483648 is negative"));
    // Three closes give one interstitial: the first finds -1, opens it and sets the countdown back
    // to kFirstInterAdSeconds, and the other two find it above zero.
    JigsawDynamicData::InterAdCountdown = -1;
    for (int close = 0; close < 3; ++close) ads->InterstitialCheck();
    EXPECT_EQ(activity->Count("OpenInterAd"), 1);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, JigsawDynamicData::kFirstInterAdSeconds);
    // The countdown falls for as long as no panel closes, but never past the end of int.
    JigsawDynamicData::InterAdCountdown = INT_MIN + 1;
    // From INT_MIN + 1 the first second reaches the limit and the next two must leave it there, as
    // one more decrement would overflow a signed int.
    Seconds(3);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, INT_MIN);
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
        // Each text gets a request of its own: an accepted answer uses up the waiting one, and one
        // left over from a rejected answer is replaced here.
        ads->OpenRewardAd({ads, [&](bool watched) { got = watched; }});
        engine::LogCapture log;
        engine::SendMessage("JigsawAdMgr", "Callback", c.text);
        Frames(1);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.expected < 0 ? 1 : 0);
    }
    // Rejected answers do not matter to this count: the requests themselves all reached the
    // activity, nine in total.
    EXPECT_EQ(activity->Count("OpenRewardAd"), int(std::size(cases)));
}

// Only one request waits at a time. The second takes the place of the first, whose handler is
// dropped uncalled, and the first answer clears it, so the repeated "true" finds nobody left to
// pay.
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
    // Has to come before StartBridge, since the bridge picks up the activity in its first frame.
    engine::JavaBridge::SetActivity(nullptr);
    JigsawAdMgr* ads = StartBridge();
    bool granted = false;
    ads->OpenRewardAd({ads, [&](bool watched) { granted = watched; }});
    // Checked without a frame in between, because the grant happens inside the OpenRewardAd call
    // itself.
    EXPECT_TRUE(granted);
    ads->OpenInterAd();
    ads->OpenMinAd();
    ads->SubmitMark();
    EXPECT_TRUE(activity->Calls().empty());
}

// The limit is strict: at 0 nothing opens, at -1 the first check opens an interstitial and loads
// the countdown with the configured 7, and the second check finds 7 and does nothing.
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
