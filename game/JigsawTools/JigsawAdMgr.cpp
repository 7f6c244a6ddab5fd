/*
 * Passes advertisement requests to the native activity, takes its answers back as messages and
 * keeps the interstitial clock. A rewarded request parks its callback in rewardCallback until
 * OnMessage hands the reply to Callback, which uses it up. Without an activity the requests do
 * nothing, except that a rewarded one succeeds at once. Apart from that, FetchAdConfig starts at
 * creation, fills the values shared through JigsawDynamicData and then ticks InterAdCountdown,
 * which InterstitialCheck tests and resets.
 */
#include "game/JigsawTools/JigsawAdMgr.h"

#include <algorithm>
#include <cctype>

#include "engine/core/IntMath.h"
#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "engine/platform/Activity.h"
#include "engine/platform/JavaBridge.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/JigsawTools/ContentServer.h"

namespace game {

namespace {
std::string Trimmed(const std::string& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    // The reverse search's base() is one past the last character that is not a space: " true "
    // gives the range 1 to 5. For blank text the two ends cross or meet, and the test below
    // returns an empty string.
    auto end = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return begin < end ? std::string(begin, end) : std::string();
}

// Only a is lowered, so b must be given in lower case.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    std::string lower(a.size(), '\0');
    std::transform(a.begin(), a.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == b;
}
}  // namespace

void JigsawAdMgr::OnCreate() {
    SingletonJigsaw::OnCreate();
    StartRoutine(FetchAdConfig());
}

void JigsawAdMgr::OnStart() { activity = engine::JavaBridge::CurrentActivity(); }

void JigsawAdMgr::CallActivity(const char* method) {
    if (activity) activity->Call(method);
}

void JigsawAdMgr::OpenRewardAd(RewardCallback callback) {
    // Stored before the native call, so that the answer finds it however soon it comes. A request
    // made while another is unanswered replaces that one's callback.
    rewardCallback = std::move(callback);
    if (activity) {
        activity->Call("OpenRewardAd");
        return;
    }
    // Off Android every rewarded advertisement succeeds at once.
    std::exchange(rewardCallback, {})(true);
}

void JigsawAdMgr::OpenInterAd() { CallActivity("OpenInterAd"); }
void JigsawAdMgr::OpenMinAd() { CallActivity("OpenMinAd"); }
void JigsawAdMgr::CloseMinAd() { CallActivity("CloseMinAd"); }
void JigsawAdMgr::SubmitMark() { CallActivity("SubmitMark"); }
void JigsawAdMgr::OpenAd() { CallActivity("OpenAd"); }

void JigsawAdMgr::SendPrama() {
    if (activity) activity->Call("SendPrama", JigsawDynamicData::AdSwitch, JigsawDynamicData::AdPercent);
}

void JigsawAdMgr::Callback(const std::string& text) {
    std::string word = Trimmed(text);
    bool watched;
    if (EqualsIgnoringCase(word, "true")) {
        watched = true;
    } else if (EqualsIgnoringCase(word, "false")) {
        watched = false;
    } else {
        // An unreadable answer leaves rewardCallback in place, so a proper answer can still
        // complete the request.
        engine::Log::Error("Callback: \"" + text + "\" is not a boolean");
        return;
    }
    // One answer per request: the continuation is used up, so a stray second answer cannot pay a
    // reward twice.
    std::exchange(rewardCallback, {})(watched);
}

bool JigsawAdMgr::OnMessage(const std::string& method, const std::string& text) {
    if (method != "Callback") return false;
    Callback(text);
    return true;
}

engine::Routine JigsawAdMgr::FetchAdConfig() {
    engine::HttpResult result = co_await engine::Http::Get(ContentServer::AdConfigUrl());
    if (result.Ok()) {
        try {
            JigsawADInfo info = ReadAdConfig(result.Text());
            // Kept as well as the values below because InterstitialCheck takes the timer from here
            // for each new wait.
            JigsawData::Instance().GameInfo = info;
            JigsawDynamicData::AdSwitch = info.JigsawAd;
            JigsawDynamicData::InterAdCountdown = JigsawDynamicData::InterAdWait(info.JigsawTimer);
            if (info.JigsawTimer < 0)
                engine::Log::Warning("The ad configuration's JigsawTimer " + std::to_string(info.JigsawTimer) +
                                     " is negative; interstitials wait " +
                                     std::to_string(JigsawDynamicData::kFirstInterAdSeconds) + " s instead");
            JigsawDynamicData::AdPercent = info.JigsawPercent;
            SendPrama();
        } catch (const std::exception& e) {
            // Nothing is stored or sent; the countdown still runs from where it stands.
            engine::Log::Error(std::string("The ad configuration could not be read: ") + e.what());
        }
    } else {
        engine::Log::Error("Failed to download file " + ContentServer::AdConfigUrl() + ": " + result.error);
    }
    // Reached after a good download and after either kind of failure, so the countdown runs in
    // each case, but only from the moment the download has ended.
    for (;;) {
        co_await engine::Seconds(1);
        // The count has to go below zero, since InterstitialCheck waits for a negative value; the
        // saturating subtraction keeps a long run from overflowing.
        JigsawDynamicData::InterAdCountdown = engine::SaturatingSub(JigsawDynamicData::InterAdCountdown, 1);
    }
}

void JigsawAdMgr::InterstitialCheck() {
    // Zero is not yet due: a countdown set to 3 lets an interstitial open after the fourth tick,
    // at -1.
    if (JigsawDynamicData::InterAdCountdown >= 0) return;
    OpenInterAd();
    JigsawDynamicData::InterAdCountdown = JigsawDynamicData::InterAdWait(JigsawData::Instance().GameInfo.JigsawTimer);
}

}  // namespace game
