#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/platform/MessageTarget.h"
#include "game/JigsawTools/SingletonJigsaw.h"

namespace engine {
class Activity;
}

namespace game {

// The one way to the app's native Android part: advertisements, the rating hand-off and the ad
// values. The outcome of a rewarded advertisement comes back as the message "Callback". It also
// runs the ad configuration download and the interstitial countdown.
class JigsawAdMgr : public engine::Cloneable<JigsawAdMgr, SingletonJigsaw<JigsawAdMgr>>, public engine::MessageTarget {
public:
    // Dropped unanswered if its owner is gone when the answer comes.
    using RewardCallback = engine::Callback<bool>;

    void OnCreate() override;
    void OnStart() override;

    void OpenRewardAd(RewardCallback callback);
    void OpenInterAd();
    void OpenMinAd();
    void CloseMinAd();
    void SubmitMark();
    void SendPrama();
    void OpenAd();
    // The native part's answer to a rewarded advertisement: "true" or "false".
    void Callback(const std::string& text);
    bool OnMessage(const std::string& method, const std::string& text) override;

    // Downloads the ad configuration once, then counts the interstitial countdown down forever.
    engine::Routine FetchAdConfig();
    // Run by every panel close: an interstitial once the countdown has run out.
    void InterstitialCheck();

private:
    void CallActivity(const char* method);

    std::shared_ptr<engine::Activity> activity;
    RewardCallback rewardCallback;
};

}  // namespace game
