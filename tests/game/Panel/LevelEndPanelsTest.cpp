/*
 * Plays a level to its end with pointer drags and checks what follows: the win panel with its
 * payment into the piggy bank, the lose panel with revive and restart, and the pause panel. Win()
 * drags pieces home until none are left and Lose() wastes the last step, so both panels open
 * through play itself. The tests then tap buttons, let time run, and compare the data records, the
 * panels and the calls noted by the recording activity. The data record outlives a scene load, so
 * looped tests set the balances they depend on again for each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/MessageRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Effects/Celebration.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/LevelResultPanelPaths.h"
#include "game/Panel/LosePanel.h"
#include "game/Panel/LosePanelPaths.h"
#include "game/Panel/WinPanel.h"
#include "game/Panel/WinPanelPaths.h"

using game::JigsawData;
using game::JigsawDynamicData;
using Record = engine::RecordingActivity::Record;

// Its own namespace, since the suites are compiled several to a unit.
namespace level_end_panels_test {
namespace {
const char* kWin = game::WinPanelPaths::kPanel;
const std::string kCollect = std::string("tap ") + game::WinPanelPaths::kContinueBtn;
const std::string kAd = std::string("tap ") + game::WinPanelPaths::kAdBtn;
const char* kLose = game::LosePanelPaths::kPanel;
const char* kRestart = "UI/ReStartPanel";
const char* kPause = "UI/PausePanel";
}  // namespace

// A level on the real board, brought to its end through the pointer.
class LevelEndTest : public BoardTest {
protected:
    void SetUp() override {
        OpenLevel(3);
        // Called for its effect alone: the manager has to exist before the frame below runs, and
        // advertisement answers are later sent to it by name.
        game::JigsawAdMgr::Instance();
        Frames(1);  // the bridge picks up the activity on its first frame
        // Drops the calls made while the level opened, so that the tests count from an empty
        // record.
        activity->Clear();
    }

    // Swaps the front piece with whatever lies on the slot it belongs to, and reads the list
    // afresh each round because solved pieces leave it. A drag that does not end the level is
    // followed by the full 20 frames, which gives the swap time to finish before the next drag.
    void Win() {
        while (!Pieces().empty()) {
            game::DrawPiece* a = Pieces().front();
            Run("drag " + a->GetObject().Path() + " " + PieceOnSlot(a->winId)->GetObject().Path());
            // Back as soon as the panel opens, so its animations can be timed from here.
            for (int i = 0; i < 20 && !Active(kWin); ++i) Frames(1);
        }
        // A fatal assertion can be used only in a function that returns void, which is why Win and
        // Lose report nothing to their caller.
        ASSERT_TRUE(Active(kWin));
    }

    // One wasted swap on the last step.
    void Lose() {
        // With one step left, the next swap brings the count to 0, and a swap that leaves the
        // board unsolved then loses the level.
        JigsawDynamicData::StepCount = 1;
        game::DrawPiece* a = PieceOnSlot(0);
        game::DrawPiece* b = PartnerOfSlot0({1, 2, 3, 4, 5, 6, 7, 8});
        ASSERT_NE(b, nullptr);
        Run("drag " + a->GetObject().Path() + " " + b->GetObject().Path());
        WaitForMoves();
        ASSERT_TRUE(Active(kLose));
    }

    // The native part answers every rewarded advertisement with the given outcome.
    void AnswerAds(const char* answer) {
        // Other recorded calls, such as those for banners, get no answer. The text is captured as
        // a pointer, so it has to outlive the reply; the callers pass string literals.
        activity->SetReply([answer](const Record& r) {
            if (r.method == "OpenRewardAd") engine::SendMessage("JigsawAdMgr", "Callback", answer);
        });
    }

    // Goes through Ins on each call, so after a scene reload it yields the new scene's panel. A
    // reference kept from before the reload would point at the old one.
    game::WinPanel& WinPanel() const { return *game::GamePanelManager::Ins->WinPanel; }
    float PigFill() const { return WinPanel().pigBar->fillAmount; }
    std::string TextAt(const std::string& path) const { return engine->FindByPath(path)->GetComponent<engine::Text>()->text; }
};

TEST_F(LevelEndTest, TheCardComesInOverTheFinishedPhotoUnderConfetti) {
    Win();
    game::WinPanel& panel = WinPanel();
    ASSERT_TRUE(panel.card && panel.dim && panel.confetti);
    auto* group = panel.card->GetComponent<engine::CanvasGroup>();
    // The photo still shows: the dim and the card have only begun to fade in.
    EXPECT_LT(panel.dim->color.a, 0.2f);
    EXPECT_LT(group->alpha, 0.2f);
    EXPECT_GT(panel.confetti->Flying(), 0);
    // The card's fade and growth and the dim's fade all end within this time. The dim stops at
    // 0.55, so the photo stays visible behind the card.
    Seconds(game::WinPanel::kCardSeconds);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel.dim->color.a, 0.55f);
    EXPECT_FLOAT_EQ(panel.card->transform.LocalScale().x, 1.0f);
    EXPECT_GT(panel.confetti->Flying(), 0);
    // A bit released at the very end of the burst still needs the whole fall, hence the sum of
    // both times.
    Seconds(game::Celebration::kBurstSeconds + game::Celebration::kFallSeconds);
    EXPECT_EQ(panel.confetti->Flying(), 0) << "every bit is gone once it has fallen";
}

TEST_F(LevelEndTest, StarsPopInOneAfterAnotherAndTheBarShowsThePiggyBank) {
    // Set before the win so that the panel opens with it: 150 of 300 fills half the bar.
    JigsawData::Instance().PigCoin = 150;
    Win();
    auto& stars = WinPanel().allStar;
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_FLOAT_EQ(PigFill(), 0.5f);
    EXPECT_FALSE(WinPanel().rewardDoubled);
    // The stars are active from the start. Those whose turn has not come are hidden by a scale of
    // 0, so activity says nothing about the animation.
    for (auto* star : stars) EXPECT_TRUE(star->ActiveSelf());
    // Just after the first has grown, the second is on its way and the third has not begun.
    Seconds(0.55);
    EXPECT_FLOAT_EQ(stars[0]->transform.LocalScale().x, 1.0f);
    EXPECT_GT(stars[1]->transform.LocalScale().x, 0.0f);
    EXPECT_LT(stars[1]->transform.LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(stars[2]->transform.LocalScale().x, 0.0f);
    // The back-out ease overshoots before it settles.
    float peak = 0;
    // The overshoot lies between two resting values, so the scale is sampled on each frame and the
    // largest value kept.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, stars[1]->transform.LocalScale().x);
    }
    EXPECT_GT(peak, 1.0f);
    Seconds(1.0);
    for (auto* star : stars) EXPECT_FLOAT_EQ(star->transform.LocalScale().x, 1.0f);
}

// The first accepted press locks both buttons, but the money arrives only when the coins land. The
// balance is therefore still 0 right after the taps, holds 10 or 20 after 0.85 s, and the panel
// gives way to the level result within another 0.7 s.
TEST_F(LevelEndTest, AWinPaysOnceIntoThePiggyBankAndThenOpensTheLevelResult) {
    struct Case {
        const char* name;
        const char* adAnswer;  // null: collect without the advertisement
        int paid;
    } cases[] = {{"collect", nullptr, 10}, {"ad watched", "true", 20}, {"ad failed, then collect", "false", 10}};
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene brings a new win panel with unlocked buttons; the panel of the case before
        // has already been spent.
        engine->Scenes().Load("Game");
        Frames(2);
        Settle();
        // The reload does not reset the data record, so without this line the second case would
        // start from the 10 coins of the first.
        JigsawData::Instance().PigCoin = 0;
        Win();
        if (c.adAnswer) {
            // The reply has to be in place before the tap, since it is the request itself that
            // sets it off.
            AnswerAds(c.adAnswer);
            Run(kAd);
            Frames(2);
            EXPECT_EQ(activity->Count("OpenRewardAd"), 1);
        }
        // A failed advertisement must leave the ordinary collect button usable, and that button
        // then pays the plain 10. The null test comes first because a std::string cannot be built
        // from a null pointer; the conversion makes the comparison one of text, not of addresses.
        if (!c.adAnswer || std::string(c.adAnswer) == "false") {
            EXPECT_TRUE(WinPanel().continueBtn->Interactable());
            Run(kCollect);
        }
        EXPECT_FALSE(WinPanel().continueBtn->Interactable());
        EXPECT_FALSE(WinPanel().adBtn->Interactable());
        // Further presses of either button, and a stray second answer, pay nothing more.
        AnswerAds("true");
        Run(kCollect);
        Run(kAd);
        engine::SendMessage("JigsawAdMgr", "Callback", "true");
        EXPECT_EQ(JigsawData::Instance().PigCoin, 0);
        Seconds(0.85);
        EXPECT_EQ(JigsawData::Instance().PigCoin, c.paid);
        EXPECT_FLOAT_EQ(PigFill(), c.paid / 300.0f);
        EXPECT_TRUE(Active(kWin));
        Seconds(0.7);
        EXPECT_FALSE(Active(kWin));
        EXPECT_TRUE(Active(game::LevelResultPanelPaths::kPanel));
        // Read again after the panel has closed, to catch a second payment that one of the extra
        // presses might have started late.
        EXPECT_EQ(JigsawData::Instance().PigCoin, c.paid);
        // Without this the "true" reply set for the stray presses would carry over into the next
        // case.
        activity->SetReply(nullptr);
        activity->Clear();
    }
}

// The bar stops at full while the numbers keep counting: 290 plus the doubled reward of 20 gives
// 310, shown as "310 / 300" over a fill of 1.
TEST_F(LevelEndTest, TheBarIsFullFromThreeHundredOn) {
    JigsawData::Instance().PigCoin = 290;
    Win();
    EXPECT_FLOAT_EQ(PigFill(), 290 / 300.0f);
    EXPECT_EQ(TextAt("UI/WinPanel/Card/PigBar/Numbers"), "290 / 300");
    AnswerAds("true");
    Run(kAd);
    Seconds(0.85);
    EXPECT_EQ(JigsawData::Instance().PigCoin, 310);
    EXPECT_FLOAT_EQ(PigFill(), 1.0f);
    EXPECT_EQ(TextAt("UI/WinPanel/Card/PigBar/Numbers"), "310 / 300");
}

// The doubled reward of 20 would pass the limit by 15. The sum has to stop at INT_MAX, as a
// wrapped value would turn the savings negative.
TEST_F(LevelEndTest, APiggyBankNearTheIntegerLimitStopsThere) {
    JigsawData::Instance().PigCoin = INT_MAX - 5;
    Win();
    AnswerAds("true");
    Run(kAd);
    Seconds(0.85);
    EXPECT_EQ(JigsawData::Instance().PigCoin, INT_MAX);
    EXPECT_FLOAT_EQ(PigFill(), 1.0f);
}

TEST_F(LevelEndTest, FiveCoinsStartNearTheTemplateAndEndAtTheBankButton) {
    Win();
    engine::Object& panel = WinPanel().GetObject();
    engine::Vec3 start = WinPanel().coinGo->transform.Position();
    engine::Vec3 bank = WinPanel().pigBtn->GetObject().transform.Position();
    // The flying coins are added behind the panel's existing children, so those from this index on
    // are the new ones.
    int before = panel.ChildCount();
    Run(kCollect);
    // Weak references, because the coins are destroyed on landing: the test has to notice that
    // they are gone without touching freed objects.
    std::vector<engine::WeakRef<engine::Object>> coins;
    for (int i = before; i < panel.ChildCount(); ++i) coins.emplace_back(panel.Child(i));
    ASSERT_EQ(coins.size(), 5u);
    // The tap ran two frames of a 0.8 s flight: each coin is still close to where it began.
    for (auto& coin : coins) {
        engine::Vec3 p = coin->transform.Position();
        EXPECT_TRUE(coin->ActiveSelf());
        EXPECT_LT(std::abs(p.x - start.x), 100 + 40.0f);
        EXPECT_LT(std::abs(p.y - start.y), 100 + 40.0f);
    }
    // Together with the two frames of the tap this is just short of the 0.8 s flight, so the coins
    // still exist but are almost at the button. The further 0.1 s takes them past its end.
    Seconds(0.75);
    for (auto& coin : coins) {
        ASSERT_TRUE(coin);
        EXPECT_NEAR(coin->transform.Position().x, bank.x, 20.0f);
        EXPECT_NEAR(coin->transform.Position().y, bank.y, 20.0f);
    }
    Seconds(0.1);
    for (auto& coin : coins) EXPECT_FALSE(coin);
}

// The price is met at exactly 100: 100 coins leave 0 and give 5 steps. With 99 the lose panel
// stays open, a toast explains why, and neither coins nor steps change.
TEST_F(LevelEndTest, ReviveCostsOneHundredCoinsOrShowsTheToast) {
    struct Case {
        int coins;
        bool revived;
    } cases[] = {{100, true}, {99, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.coins);
        engine->Scenes().Load("Game");
        Frames(2);
        Settle();
        JigsawData::Instance().CoinCount = c.coins;
        Lose();
        // Short of the price, the button looks unavailable but still takes the press.
        float look = engine->FindByPath("UI/LosePanel/Card/ReviveBtn")->GetComponent<engine::CanvasGroup>()->alpha;
        EXPECT_FLOAT_EQ(look, c.revived ? 1.0f : game::LosePanel::kUnaffordableAlpha);
        Run("tap UI/LosePanel/Card/ReviveBtn");
        EXPECT_EQ(Active(kLose), !c.revived);
        EXPECT_EQ(Active("UI/TipPanel"), !c.revived);
        if (c.revived) {
            EXPECT_EQ(JigsawData::Instance().CoinCount, 0);
            EXPECT_EQ(JigsawDynamicData::StepCount, 5);
            EXPECT_EQ(TextAt("UI/TopBar/Steps/Count"), "5");
            // Play goes on: a swap takes one of the new steps.
            game::DrawPiece* a = Pieces().front();
            // Dropping a piece on its own slot is an ordinary swap and costs one step, so 5
            // becomes 4.
            Run("drag " + a->GetObject().Path() + " " + PieceOnSlot(a->winId)->GetObject().Path());
            WaitForMoves();
            EXPECT_EQ(JigsawDynamicData::StepCount, 4);
        } else {
            EXPECT_EQ(TextAt("UI/TipPanel/Text"), "Insufficient gold");
            EXPECT_EQ(JigsawData::Instance().CoinCount, 99);
            EXPECT_EQ(JigsawDynamicData::StepCount, 0);
        }
    }
}

// Tries both ways to a restart, giving up after a loss and the pause panel. The second case runs
// on the board that the first one restarted, so its count of 19 after one swap also shows that the
// fresh 20 steps are real.
TEST_F(LevelEndTest, RestartKeepsTheLevelAndThePhotoWithTwentyFreshSteps) {
    struct Case {
        bool giveUp;
        const char* open;
        const char* restart;
    } cases[] = {{true, "tap UI/LosePanel/Card/HideBtn", "tap UI/ReStartPanel/Card/RestartBtn"},
                 {false, "tap UI/TopBar/PauseBtn", "tap UI/PausePanel/Card/ReStartBtn"}};
    // Several downloads of the photo raced at the first start; a restart shows the cached one.
    auto* loader = game::JigsawTextureLoader::Instance();
    ASSERT_EQ(loader->SpriteCache().Count(), 1u);
    // Kept for comparison by identity: if the restarted board shows this very sprite, it took the
    // photo from the cache.
    auto photo = loader->Cached(Board()->PhotoUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.giveUp ? "give up" : "pause");
        if (c.giveUp) {
            Lose();
        } else {
            game::DrawPiece* a = Pieces().front();
            Run("drag " + a->GetObject().Path() + " " + PieceOnSlot(a->winId)->GetObject().Path());
            WaitForMoves();
            ASSERT_EQ(JigsawDynamicData::StepCount, 19);
        }
        // Turns empty when the old board is destroyed, which tells a rebuilt scene from one that
        // was merely reset.
        engine::WeakRef<game::GamePlay> before(Board());
        Run(c.open);
        if (c.giveUp) {
            EXPECT_FALSE(Active(kLose));
            EXPECT_TRUE(Active(kRestart));
        }
        Run(c.restart);
        Frames(2);
        Settle();
        EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), 2);
        EXPECT_FALSE(before);
        EXPECT_EQ(JigsawData::Instance().LevelId, 3);
        EXPECT_EQ(JigsawData::Instance().CurIconId, 7);
        EXPECT_EQ(Board()->icon->sprite, photo);
        EXPECT_EQ(JigsawDynamicData::StepCount, 20);
        EXPECT_EQ(TextAt("UI/TopBar/Steps/Count"), "20");
        EXPECT_FALSE(Active(kRestart));
        EXPECT_FALSE(Active(kPause));
    }
}

// A countdown below zero means an interstitial is due. Continuing opens it before the banner is
// closed and starts the countdown again from JigsawTimer, here 30. The whole list of calls is
// compared, so an extra call or a changed order fails as well. Pausing costs no step.
TEST_F(LevelEndTest, PauseCarriesTheBannerAndContinueClosesItWithTheInterstitialCheck) {
    JigsawData::Instance().GameInfo.JigsawTimer = 30;
    JigsawDynamicData::InterAdCountdown = -1;
    Run("tap UI/TopBar/PauseBtn");
    EXPECT_TRUE(Active(kPause));
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"CloseMinAd", {}}, {"OpenMinAd", {}}}));
    activity->Clear();
    Run("tap UI/PausePanel/Card/ContinueBtn");
    EXPECT_FALSE(Active(kPause));
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"OpenInterAd", {}}, {"CloseMinAd", {}}}));
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, 30);
    EXPECT_EQ(JigsawDynamicData::StepCount, 20);
}

TEST_F(LevelEndTest, PauseHomeLeavesForTheMainMenuWithoutClosingThePanel) {
    // Today's check-in is taken, so that the menu opens no banner of its own.
    JigsawData::Instance().SginDataTime = engine->GetClock().Today();
    Run("tap UI/TopBar/PauseBtn");
    activity->Clear();
    // Makes an interstitial due, so a count of zero below shows that leaving for the menu skips
    // the check and not just that the time had not come.
    JigsawDynamicData::InterAdCountdown = -1;
    Run("tap UI/PausePanel/Card/HomeBtn");
    Frames(2);
    EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), 1);
    EXPECT_EQ(activity->Count("CloseMinAd"), 0);
    EXPECT_EQ(activity->Count("OpenInterAd"), 0);
    EXPECT_EQ(JigsawData::Instance().LevelId, 3);
}

}  // namespace level_end_panels_test
