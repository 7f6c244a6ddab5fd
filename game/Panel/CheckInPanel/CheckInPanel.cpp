#include "game/Data/GameState.h"
#include "game/Panel/CheckInPanel/CheckInPanel.h"

#include <string>

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/Panel/CheckInPanel/CheckIn.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/TipPanel.h"

namespace game {

void CheckInPanel::Bind(engine::Binder& b) {
    b("items", items);
    b("adBtn", adBtn);
    b("getBtn", getBtn);
    b("backBtn", backBtn);
    b("hintText", hintText);
}

void CheckInPanel::OnCreate() {
    if (adBtn) adBtn->AddListener({this, &CheckInPanel::AdClick});
    if (getBtn) getBtn->AddListener({this, &CheckInPanel::GetClick});
    if (backBtn) backBtn->AddListener({this, &CheckInPanel::Hide});
}

void CheckInPanel::OnStart() {
    RestartFinishedCycle(GetEngine().GetClock().Today());
    UpdateItems();
}

void CheckInPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    const engine::DateTime today = GetEngine().GetClock().Today();
    bool open = OpenOn(today);
    if (open) {
        claimedDay_ = -1;
        // A cycle completed earlier in this run starts again once the next day has come.
        if (RestartFinishedCycle(today)) UpdateItems();
    }
    bool claimable = open && claimedDay_ < 0;
    if (adBtn) adBtn->SetInteractable(claimable);
    if (getBtn) {
        getBtn->SetInteractable(claimable);
        getBtn->GetObject().SetActive(claimable);
    }
    ShowClaimState(claimable, today);
    JigsawAdMgr::Instance()->CloseMinAd();
    JigsawAdMgr::Instance()->OpenMinAd();
}

void CheckInPanel::Hide() {
    // The close a claim scheduled is this one, whichever way the panel closes first.
    CancelInvoke();
    UIPanel::Hide();
    JigsawAdMgr::Instance()->CloseMinAd();
}

bool CheckInPanel::OpenOn(const engine::DateTime& today) { return JigsawData::Instance().SginDataTime.Date() < today; }

std::string CheckInPanel::NextGiftLine(const engine::DateTime& today) const {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    const JigsawData& data = JigsawData::Instance();
    // The cycle's next day: the one after this showing's claim, else the record's (a complete
    // cycle starts again at the first).
    int next = claimedDay_ >= 0 ? claimedDay_ + 1 : data.SginNum;
    if (next < 0 || next >= kDays) next = 0;
    // The next gift comes the day after the last check-in, today's when it was just taken.
    const engine::DateTime last = claimedDay_ >= 0 || data.SginDataTime.Date() < today ? today : data.SginDataTime.Date();
    const engine::DateTime comes = engine::DateTime::FromTicks(last.Ticks() + engine::DateTime::kTicksPerDay);
    const std::string when = last == today
                                 ? "tomorrow"
                                 : "on " + std::to_string(comes.Day()) + " " + kMonths[(comes.Month() - 1) % 12];
    return "Come back " + when + " for Day " + std::to_string(next + 1);
}

void CheckInPanel::ShowClaimState(bool claimable, const engine::DateTime& today) {
    for (CheckIn* item : items)
        if (item) item->ShowTaken(claimedDay_ >= 0 && item->m_Id == claimedDay_);
    if (hintText) hintText->text = claimable ? kGiftLine : NextGiftLine(today);
}

bool CheckInPanel::RestartFinishedCycle(const engine::DateTime& today) {
    JigsawData& data = JigsawData::Instance();
    if (data.SginNum >= kDays) {
        // The cycle is complete: it starts again at day 0, which can be taken at once, unless the
        // last check-in lies after today.
        data.SginNum = 0;
        if (data.SginDataTime.Date() <= today) data.SginDataTime = engine::DateTime::MinValue();
        return true;
    }
    if (data.SginNum < 0) {
        // A damaged day: the cycle starts again, but the date stays, so today is not paid twice.
        data.SginNum = 0;
        return true;
    }
    return false;
}

void CheckInPanel::GiveReward() { Pay(JigsawData::Instance().SginNum); }

void CheckInPanel::UpdateItems() {
    int day = JigsawData::Instance().SginNum;
    for (CheckIn* item : items)
        if (item) item->SetNum(day);
}

bool CheckInPanel::Claim(const engine::Button* pressed) {
    if (claimedDay_ >= 0) return false;
    claimedDay_ = JigsawData::Instance().SginNum;
    if (adBtn) adBtn->SetInteractable(false);
    if (getBtn) getBtn->SetInteractable(false);
    JigsawData& data = JigsawData::Instance();
    const int coins = data.CoinCount;
    const engine::DateTime today = GetEngine().GetClock().Today();
    GiveReward();
    UpdateItems();
    ShowClaimState(false, today);
    // The day is taken in the same step as its gift is paid: a save point before the panel closes
    // (an advertisement taking the foreground) stores both or neither.
    data.SginNum = claimedDay_ + 1;
    data.SginDataTime = today;
    ShowPaid(coins, pressed);
    return true;
}

void CheckInPanel::ShowPaid(int coinsBefore, const engine::Button* pressed) {
    Main_UISystem* hub = Main_UISystem::Ins;
    if (!hub) return;
    if (pressed && JigsawData::Instance().CoinCount > coinsBefore) hub->FlyCoinsFrom(pressed->GetObject());
}

void CheckInPanel::GetClick() {
    if (Claim(getBtn)) Invoke(&CheckInPanel::CloseAfterClaim, kCloseSeconds);
}

void CheckInPanel::AdClick() {
    if (!Claim(adBtn)) return;
    JigsawAdMgr::Instance()->OpenRewardAd({this, &CheckInPanel::AdResult});
}

void CheckInPanel::AdResult(bool watched) {
    // The second payment is for the day claimed, even if the panel was closed meanwhile.
    if (watched) {
        const int coins = JigsawData::Instance().CoinCount;
        Pay(claimedDay_);
        ShowPaid(coins, adBtn);
    } else if (Main_UISystem::Ins && Main_UISystem::Ins->TipPanel)
        Main_UISystem::Ins->TipPanel->Show(std::string(kAdFailedMessage));
    if (GetObject().ActiveSelf()) Invoke(&CheckInPanel::CloseAfterClaim, kCloseSeconds);
}

void CheckInPanel::CloseAfterClaim() {
    if (GetObject().ActiveSelf()) Hide();
}

void CheckInPanel::Pay(int day) {
    GameState& state = GameState::Current();
    switch (day) {
    case 0: state.Add(Balance::Coins, 20); break;
    case 1: state.Add(Balance::Coins, 50); break;
    case 2: state.Add(Balance::HintProp, 2); break;
    case 3: state.Add(Balance::Coins, 30); break;
    case 4: state.Add(Balance::StepProp, 2); break;
    case 5: state.Add(Balance::RandomProp, 1); break;
    case 6:
        state.Add(Balance::RandomProp, 1);
        state.Add(Balance::StepProp, 1);
        state.Add(Balance::HintProp, 1);
        state.Add(Balance::TipProp, 1);
        state.Add(Balance::Coins, 100);
        break;
    default: break;
    }
}

}  // namespace game
