#include <gtest/gtest.h>

#include <limits>

#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawApp.h"
#include "game/Panel/CheckInPanel/CheckInPanel.h"
#include "game/Panel/CheckInPanel/CheckInPanelPaths.h"
#include "game/Panel/MainPanelPaths.h"
#include "game/Panel/SelectWomanPanelPaths.h"

using game::JigsawData;

// Its own namespace, since the suites are compiled several to a unit.
namespace check_in_panel_test {
namespace {
constexpr const char* kPanel = game::CheckInPanelPaths::kPanel;
constexpr const char* kGet = game::CheckInPanelPaths::kGetBtn;
constexpr const char* kAd = game::CheckInPanelPaths::kAdBtn;
constexpr const char* kClose = game::CheckInPanelPaths::kCloseBtn;

struct Wallet {
    int coins, tip, step, hint, random;
    bool operator==(const Wallet&) const = default;
};
Wallet Of(const JigsawData& d) { return {d.CoinCount, d.TipProp, d.StepProp, d.HintProp, d.RandomProp}; }
std::ostream& operator<<(std::ostream& os, const Wallet& w) {
    return os << "coins " << w.coins << ", tip " << w.tip << ", step " << w.step << ", hint " << w.hint << ", random "
              << w.random;
}
}  // namespace

class CheckInPanelTest : public MenuTest {
protected:
    // The menu of a player with 100 coins and one of each prop, on a day of the cycle not yet taken.
    void OpenOnDay(int day) {
        Data().SginNum = day;
        Data().SginDataTime = Yesterday();
        OpenMenu();
        ASSERT_TRUE(Active(kPanel));
    }
    bool Clickable(const char* path) const {
        return engine->FindByPath(path)->GetComponent<engine::Button>()->Interactable() && Active(path);
    }
};

TEST_F(CheckInPanelTest, EachDayPaysItsRewardOnceOrTwiceAfterAWatchedAdvertisement) {
    struct Case {
        int day;
        bool ad;
        Wallet after;
    } cases[] = {
        {0, false, {120, 1, 1, 1, 1}}, {1, false, {150, 1, 1, 1, 1}}, {2, false, {100, 1, 1, 3, 1}},
        {3, false, {130, 1, 1, 1, 1}}, {4, false, {100, 1, 3, 1, 1}}, {5, false, {100, 1, 1, 1, 2}},
        {6, false, {200, 2, 2, 2, 2}}, {6, true, {300, 3, 3, 3, 3}},  {1, true, {200, 1, 1, 1, 1}},
    };
    AnswerAds("true");
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.ad ? " with an advertisement" : ""));
        Data() = JigsawData::CreateNew();
        OpenOnDay(c.day);
        EXPECT_TRUE(engine->FindByPath("UI/CheckInPanel/Card/Days/" + std::string(c.day < 4 ? "Row1" : "Row2") + "/Day" +
                                       std::to_string(c.day) + "/Light")
                        ->ActiveSelf());
        Tap(c.ad ? kAd : kGet);
        Seconds(0.6);
        EXPECT_FALSE(Active(kPanel));
        EXPECT_EQ(Of(Data()), c.after);
        EXPECT_EQ(Data().SginNum, c.day + 1);
        EXPECT_EQ(Data().SginDataTime, Today());
        Seconds(game::RewardFx::kCountSeconds);
        EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), std::to_string(c.after.coins));
    }
}

TEST_F(CheckInPanelTest, AFailedAdvertisementPaysOnceAndSaysSo) {
    AnswerAds("false");
    OpenOnDay(2);
    Tap(kAd);
    Frames(2);  // the native part's answer comes in a later frame
    EXPECT_TRUE(Active("UI/TipPanel"));
    EXPECT_EQ(TextOf("UI/TipPanel/Text"), "Rewarded ad failed");
    Seconds(0.6);
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(Data().HintProp, 3);
    EXPECT_EQ(Data().SginNum, 3);
}

TEST_F(CheckInPanelTest, ADayIsClaimedOnceHoweverFastTheButtonsAreHitOrThePanelIsClosed) {
    AnswerAds("true");
    struct Case {
        const char* what;
        std::vector<const char*> presses;
        Wallet after;
    } cases[] = {
        {"collect, then the advertisement before the close", {kGet, kAd}, {120, 1, 1, 1, 1}},
        {"the advertisement, then collect", {kAd, kGet}, {140, 1, 1, 1, 1}},
        {"collect, then close at once", {kGet, kClose}, {120, 1, 1, 1, 1}},
        {"collect twice", {kGet, kGet}, {120, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data() = JigsawData::CreateNew();
        OpenOnDay(0);
        for (const char* press : c.presses)
            if (Active(press)) Tap(press);
        Seconds(1);
        EXPECT_FALSE(Active(kPanel));
        EXPECT_EQ(Of(Data()), c.after);
        EXPECT_EQ(Data().SginNum, 1) << "the cycle moves one day per claim";
        // Opened again the same day: nothing to claim.
        Tap("UI/MainPanel/Buttons/DayBtn");
        EXPECT_FALSE(Clickable(kAd));
        EXPECT_FALSE(Active(kGet));
        Tap(kClose);
        EXPECT_EQ(Data().SginNum, 1);
    }
}

TEST_F(CheckInPanelTest, ClosingWithoutAClaimLeavesTheDayToTakeAndTheMenuOffersItAgain) {
    OpenOnDay(3);
    Tap(kClose);
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(Data().SginNum, 3);
    EXPECT_EQ(Data().SginDataTime, Yesterday());
    EXPECT_EQ(Data().CoinCount, 100);
    OpenMenu();
    ASSERT_TRUE(Active(kPanel));
    Tap(kGet);
    EXPECT_EQ(Data().CoinCount, 130);
}

TEST_F(CheckInPanelTest, ACompleteCycleStartsAgainAtDayZeroThatCanBeTakenAtOnce) {
    OpenOnDay(7);
    EXPECT_EQ(Data().SginNum, 0);
    EXPECT_TRUE(engine->FindByPath("UI/CheckInPanel/Card/Days/Row1/Day0/Light")->ActiveSelf());
    EXPECT_FALSE(engine->FindByPath("UI/CheckInPanel/Card/Days/Row1/Day0/Get")->ActiveSelf());
    Tap(kGet);
    EXPECT_EQ(Data().CoinCount, 120);
    Seconds(0.6);
    EXPECT_EQ(Data().SginNum, 1);
}

// A damaged or odd record neither crashes, nor pays twice, nor blocks the menu.
TEST_F(CheckInPanelTest, ARecordWithAnOddDayOrDateOrNegativeCountersStillWorks) {
    struct Case {
        const char* what;
        int day;
        int daysFromToday;  // of the stored check-in date
        int coins;
        bool offered;       // the menu opens the panel with the claim buttons
        int dayAfterClaim;  // SginNum after the claim; -1: no claim was possible
        int coinsAfter;
    } cases[] = {
        {"a day far past the cycle", 12, -1, 100, true, 1, 120},
        {"a negative day, taken yesterday", -3, -1, 100, true, 1, 120},
        {"a negative day, taken today", -3, 0, 100, false, -1, 100},
        {"a date in the future (the clock was set back)", 2, 30, 100, false, -1, 100},
        {"negative coins", 0, -1, -50, true, 1, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data() = JigsawData::CreateNew();
        Data().SginNum = c.day;
        Data().SginDataTime = engine::DateTime::FromTicks(Today().Ticks() + c.daysFromToday * engine::DateTime::kTicksPerDay);
        Data().CoinCount = c.coins;
        OpenMenu();
        ASSERT_EQ(Active(kPanel), c.offered);
        if (!c.offered) Tap("UI/MainPanel/Buttons/DayBtn");
        ASSERT_TRUE(Active(kPanel));
        if (c.dayAfterClaim < 0) {
            EXPECT_FALSE(Clickable(kAd));
            EXPECT_FALSE(Active(kGet));
            Tap(kClose);
        } else {
            Tap(kGet);
            Seconds(0.6);
            EXPECT_EQ(Data().SginNum, c.dayAfterClaim);
            EXPECT_EQ(Data().SginDataTime, Today());
        }
        EXPECT_EQ(Data().CoinCount, c.coinsAfter);
        EXPECT_FALSE(Active(kPanel));
        Tap(game::MainPanelPaths::kPlayBtn);
        EXPECT_TRUE(Active(game::SelectWomanPanelPaths::kPanel)) << "the menu still plays";
    }
}

// The clock moved back and forth, across runs of the game (a new engine on the stored record) and
// within one (the driver's `date`, or midnight passing): one claim per day, never two, and a
// check-in stamped on a later day counts as today's until the clock has passed that day.
TEST_F(CheckInPanelTest, OneClaimPerDayWhereverTheClockIsMoved) {
    enum class When { NewRun, SameRun, AfterMidnight };
    struct Step {
        When when;
        const char* date;  // when the step happens; unused after midnight
        bool offered;      // the check-in offers a claim (a new run's menu opens it by itself)
        int coins;         // after the claim, when one was offered
        int day;           // SginNum after the step
    };
    struct Sequence {
        const char* what;
        int day;  // the record's SginNum before the first run, its last check-in on 2027-01-09
        std::vector<Step> steps;
    } sequences[] = {
        {"runs on the 10th, the 5th, the 10th again, the 11th",
         0,
         {{When::NewRun, "2027-01-10T09:00", true, 120, 1},
          {When::NewRun, "2027-01-05T09:00", false, 120, 1},
          {When::NewRun, "2027-01-10T10:00", false, 120, 1},
          {When::NewRun, "2027-01-11T09:00", true, 170, 2}}},
        {"the same within one run",
         0,
         {{When::NewRun, "2027-01-10T09:00", true, 120, 1},
          {When::SameRun, "2027-01-05T09:00", false, 120, 1},
          {When::SameRun, "2027-01-10T10:00", false, 120, 1},
          {When::SameRun, "2027-01-11T09:00", true, 170, 2}}},
        {"the seventh day, then the next day comes within the run",
         6,
         {{When::NewRun, "2027-01-10T23:59:50", true, 200, 7},
          {When::AfterMidnight, "", true, 220, 1},
          {When::SameRun, "2027-01-12T09:00", true, 270, 2}}},
        {"the seventh day, then runs with the clock set back",
         6,
         {{When::NewRun, "2027-01-10T09:00", true, 200, 7},
          {When::NewRun, "2027-01-05T09:00", false, 200, 0},
          {When::NewRun, "2027-01-10T10:00", false, 200, 0},
          {When::NewRun, "2027-01-11T09:00", true, 220, 1}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        Data() = JigsawData::CreateNew();
        Data().SginNum = sequence.day;
        Data().SginDataTime = engine::DateTime::FromCivil(2027, 1, 9);
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(step.when == When::AfterMidnight ? std::string("after midnight") : step.date);
            switch (step.when) {
            case When::NewRun: {
                ASSERT_TRUE(Data().SaveData());
                driver.reset();
                Restart();
                registered = false;
                driver = std::make_unique<engine::Driver>(*engine, *app);
                Run(std::string("date ") + step.date);
                OpenMenu();
                EXPECT_EQ(Active(kPanel), step.offered) << "the menu opens the check-in exactly when it has a claim";
                break;
            }
            case When::SameRun: Run(std::string("date ") + step.date); break;
            case When::AfterMidnight: Seconds(15); break;
            }
            if (!Active(kPanel)) Tap("UI/MainPanel/Buttons/DayBtn");
            ASSERT_TRUE(Active(kPanel));
            EXPECT_EQ(Clickable(kGet), step.offered);
            EXPECT_EQ(Clickable(kAd), step.offered);
            if (step.when == When::AfterMidnight) {
                EXPECT_TRUE(engine->FindByPath("UI/CheckInPanel/Card/Days/Row1/Day0/Light")->ActiveSelf())
                    << "the cycle started again shows day 0 as the day to take";
            }
            if (Clickable(kGet)) {
                Tap(kGet);
                Seconds(0.6);
            } else {
                // Opened again, after the panel's start: still nothing to take.
                Tap(kClose);
                Tap("UI/MainPanel/Buttons/DayBtn");
                EXPECT_FALSE(Clickable(kGet));
                EXPECT_FALSE(Clickable(kAd));
                Tap(kClose);
            }
            EXPECT_FALSE(Active(kPanel));
            EXPECT_EQ(Data().CoinCount, step.coins);
            EXPECT_EQ(Data().SginNum, step.day);
        }
    }
}

// After a claim the day is ticked at once (its "Get" mark follows at the next start of the menu,
// as the cycle's rule has it), the panel says when the next gift comes, and a reopened panel
// offers the one greyed button in the middle.
TEST_F(CheckInPanelTest, AfterAClaimTheDayIsTickedAtOnceAndThePanelSaysWhenTheNextGiftComes) {
    const std::string day2 = "UI/CheckInPanel/Card/Days/Row1/Day2/";
    OpenOnDay(2);
    EXPECT_EQ(TextOf("UI/CheckInPanel/Card/Hint"), "A gift every day you play");
    EXPECT_FALSE(Active(day2 + "Taken"));
    Tap(kGet);
    EXPECT_TRUE(Active(day2 + "Taken")) << "the tick shows at once";
    EXPECT_FALSE(Active("UI/CheckInPanel/Card/Days/Row1/Day1/Taken"));
    EXPECT_TRUE(Active(day2 + "Light")) << "the tiles still show the day claimed as the day to take";
    EXPECT_FALSE(Active(day2 + "Get"));
    EXPECT_EQ(TextOf("UI/CheckInPanel/Card/Hint"), "Come back tomorrow for Day 4");
    Seconds(0.6);
    ASSERT_FALSE(Active(kPanel));

    Tap("UI/MainPanel/Buttons/DayBtn");
    EXPECT_TRUE(Active(day2 + "Taken"));
    EXPECT_EQ(TextOf("UI/CheckInPanel/Card/Hint"), "Come back tomorrow for Day 4");
    EXPECT_FALSE(Active(kGet));
    const float card = engine->FindByPath("UI/CheckInPanel/Card")->transform.Position().x;
    EXPECT_NEAR(engine->FindByPath(kAd)->transform.Position().x, card, 1) << "the button left stands in the middle";
    Tap(kClose);

    OpenMenu();  // the next start of the menu, the same day
    Tap("UI/MainPanel/Buttons/DayBtn");
    EXPECT_TRUE(Active(day2 + "Get"));
    EXPECT_FALSE(Active(day2 + "Taken"));
    EXPECT_TRUE(Active("UI/CheckInPanel/Card/Days/Row1/Day3/Light"));
    EXPECT_EQ(TextOf("UI/CheckInPanel/Card/Hint"), "Come back tomorrow for Day 4");

    Run("date 2027-01-06T08:00");
    OpenMenu();
    ASSERT_TRUE(Active(kPanel));
    EXPECT_EQ(TextOf("UI/CheckInPanel/Card/Hint"), "A gift every day you play");
    EXPECT_NEAR(engine->FindByPath(kGet)->transform.Position().x + engine->FindByPath(kAd)->transform.Position().x, 2 * card, 1)
        << "both buttons, side by side about the middle";
}

TEST_F(CheckInPanelTest, TheNextGiftIsTheNextDayOfTheCycleOnTheDayAfterTheLastCheckIn) {
    struct Case {
        const char* what;
        int day;
        int stampDays;  // the stored check-in date, in days from today
        bool claim;
        const char* line;
    } cases[] = {
        {"the seventh day claimed", 6, -1, true, "Come back tomorrow for Day 1"},
        {"today taken in an earlier run", 4, 0, false, "Come back tomorrow for Day 5"},
        {"a check-in stamped on a later day", 1, 5, false, "Come back on 11 January for Day 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data() = JigsawData::CreateNew();
        Data().SginNum = c.day;
        Data().SginDataTime = engine::DateTime::FromTicks(Today().Ticks() + c.stampDays * engine::DateTime::kTicksPerDay);
        OpenMenu();
        if (c.claim) Tap(kGet);
        else Tap("UI/MainPanel/Buttons/DayBtn");
        EXPECT_EQ(TextOf("UI/CheckInPanel/Card/Hint"), c.line);
        Seconds(0.6);
        if (Active(kPanel)) Tap(kClose);
    }
}

TEST_F(CheckInPanelTest, RewardsStopAtTheLargestCountInsteadOfTurningNegative) {
    Data().CoinCount = std::numeric_limits<int>::max() - 5;
    OpenOnDay(6);
    Tap(kGet);
    EXPECT_EQ(Data().CoinCount, std::numeric_limits<int>::max());
}

TEST_F(CheckInPanelTest, TheClaimReachesTheStoreAtTheNextSavePoint) {
    OpenOnDay(1);
    Tap(kGet);
    Seconds(0.6);
    Back();
    ASSERT_TRUE(Active("UI/ExitPanel"));
    JigsawData stored = Stored();
    EXPECT_EQ(stored.CoinCount, 150);
    EXPECT_EQ(stored.SginNum, 2);
    EXPECT_EQ(stored.SginDataTime, Today());
}

// A save point between the claim and the close (a rewarded advertisement takes the foreground on a
// phone) stores the gift together with its day: after a crash there, the next run neither offers
// nor pays that day again.
TEST_F(CheckInPanelTest, FocusLostBetweenTheClaimAndTheCloseThenARestartKeepsTheDayTaken) {
    OpenOnDay(1);
    ASSERT_NE(game::JigsawApp::Instance(), nullptr);  // the shell, which saves when focus goes
    Tap(kGet);
    ASSERT_TRUE(Active(kPanel)) << "the panel closes itself only half a second after the claim";
    const engine::DateTime claimedOn = Today();
    engine->SendApplicationFocus(false);
    // The process dies here: nothing more is saved.
    driver.reset();
    Restart();
    registered = false;
    driver = std::make_unique<engine::Driver>(*engine, *app);
    OpenMenu();
    EXPECT_FALSE(Active(kPanel)) << "the day already paid is offered again";
    EXPECT_EQ(Data().CoinCount, 150);
    EXPECT_EQ(Data().SginNum, 2);
    EXPECT_EQ(Data().SginDataTime, claimedOn);
}

}  // namespace check_in_panel_test
