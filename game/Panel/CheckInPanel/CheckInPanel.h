#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Text;
}

namespace game {

class CheckIn;

// The daily check-in: a seven-day cycle of rewards, one claim per calendar day, taken for free or
// twice over after a rewarded advertisement. A claim moves the cycle on by one day and stamps
// today when the panel closes; closing without a claim leaves the day to be taken later. The
// claimed day is ticked at once, and with nothing left to take the panel says when the next
// gift comes.
class CheckInPanel : public engine::Cloneable<CheckInPanel, UIPanel> {
public:
    static constexpr int kDays = 7;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr const char* kAdFailedMessage = "Rewarded ad failed";
    static constexpr const char* kGiftLine = "A gift every day you play";

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    // Whether the record leaves a claim to take today: its last check-in lies on an earlier day.
    // A check-in stamped on a later day (the clock was set back) counts as today's, until the
    // clock reaches the day after it.
    static bool OpenOn(const engine::DateTime& today);
    // The line shown while today's gift is taken: when the next one comes and which day it is.
    std::string NextGiftLine(const engine::DateTime& today) const;

    // Pays the reward of day SginNum.
    void GiveReward();
    void UpdateItems();

    std::vector<CheckIn*> items;
    engine::Button* adBtn = nullptr;
    engine::Button* getBtn = nullptr;
    engine::Button* backBtn = nullptr;
    engine::Text* hintText = nullptr;

private:
    void GetClick();
    void AdClick();
    void AdResult(bool watched);
    // Takes today's reward once: locks both claim buttons and pays the day.
    bool Claim(const engine::Button* pressed);
    // The coins a payment brought fly from the pressed button, and the coin text counts to them.
    static void ShowPaid(int coinsBefore, const engine::Button* pressed);
    // Ticks the tile of this showing's claim and says what comes next, or invites to take today's.
    void ShowClaimState(bool claimable, const engine::DateTime& today);
    void CloseAfterClaim();
    // Starts the cycle again at day 0 once it is complete or its day is damaged; true when it did.
    static bool RestartFinishedCycle(const engine::DateTime& today);
    static void Pay(int day);

    // The day of the claim of this showing; -1 while none was made.
    int claimedDay_ = -1;
};

}  // namespace game
