/*
 * Opens the main menu on a prepared record and checks what it shows, how the back key and the tabs
 * move between panels, and which board template stays in memory. The record has to be filled
 * before OpenMenu(), because the gauge, the last photo and the daily check-in are decided as the
 * menu opens. Most tests therefore mark today's check-in as taken, which keeps that panel from
 * covering the menu.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/assets/Resources.h"
#include "engine/io/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/Data/GameState.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/Logic/GameManager.h"
#include "game/Panel/CheckInPanel/CheckInPanelPaths.h"
#include "game/Panel/MainPanel.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/PhotoPanelPaths.h"
#include "game/Panel/SelectWomanPanelPaths.h"
#include "game/Panel/ShopPropPanel.h"
#include "game/Panel/UIPanel.h"

using game::JigsawData;

namespace {
constexpr const char* kCheckIn = game::CheckInPanelPaths::kPanel;
}  // namespace

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, AFreshPlayerSeesTheStartingBalanceAndTheCheckInWhichPaysAtOnce) {
    OpenMenu();
    EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), "100");
    EXPECT_EQ(TextOf("UI/MainPanel/StarBar/Count"), "0");
    EXPECT_EQ(TextOf("UI/MainPanel/Level/Number"), "1");
    EXPECT_EQ(engine->FindByPath("UI/MainPanel/Buttons/PigBtn/PigGauge/Fill")->GetComponent<engine::Image>()->fillAmount, 0);
    ASSERT_TRUE(Active(kCheckIn));
    EXPECT_TRUE(engine->FindByPath("UI/CheckInPanel/Card/Days/Row1/Day0/Light")->ActiveSelf());

    Tap(game::CheckInPanelPaths::kGetBtn);
    Seconds(0.6);
    EXPECT_FALSE(Active(kCheckIn));
    // The coin text runs up to its new value, so it is read only after the count has ended: 100
    // and the first day's 20 make 120.
    Seconds(game::RewardFx::kCountSeconds);
    EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), "120");
    EXPECT_EQ(Data().SginNum, 1);
    EXPECT_EQ(Data().SginDataTime, Today());

    // The same day the menu opens without it; the next day it is back.
    OpenMenu();
    EXPECT_FALSE(Active(kCheckIn));
    // Moving the clock past midnight is enough to bring the check-in back, although only a few
    // lines have run since the last one.
    Run("date 2027-01-06T08:00");
    OpenMenu();
    EXPECT_TRUE(Active(kCheckIn));
}

// A balance changed anywhere shows on the menu with no one asking its text to refresh; the piggy
// bank's own count follows while it is open.
TEST_F(MainMenuTest, TheBalancesOnTheMenuFollowEveryChangeOfTheRecord) {
    Data().SginDataTime = Today();  // no check-in over the menu
    OpenMenu();
    // The piggy bank's count is followed only while its panel is open, so it is opened before the
    // balances change.
    Tap("UI/MainPanel/Buttons/PigBtn");
    ASSERT_TRUE(Active("UI/PigBankPanel"));
    struct Case {
        game::Balance balance;
        int amount;
        const char* path;
        const char* shows;
    } cases[] = {
        {game::Balance::Coins, 25, "UI/MainPanel/CoinBar/Count", "125"},
        {game::Balance::Stars, 3, "UI/MainPanel/StarBar/Count", "3"},
        {game::Balance::PigCoins, 40, "UI/PigBankPanel/Card/Balance/Count", "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Changes the record directly and not through a panel, so the texts can only be right if
        // they follow the record themselves.
        game::GameState::Current().Add(c.balance, c.amount);
        Seconds(game::RewardFx::kCountSeconds);
        EXPECT_EQ(TextOf(c.path), c.shows);
    }
}

// Off the board only the template of the level to play next stays, decoded ahead.
TEST_F(MainMenuTest, TheMenuKeepsOnlyTheNextBoardsTemplate) {
    using game::GameManager;
    auto& resources = engine->GetService<engine::Resources>();
    OpenMenu(6);
    // Back from the board of level 5, whose template the game scene left behind.
    ASSERT_TRUE(resources.LoadPrefab(GameManager::TemplateAddress(GameManager::TemplateFor(5))));
    OpenMenu(6);
    EXPECT_FALSE(resources.Cached(GameManager::TemplateAddress(GameManager::TemplateFor(5))));
    // Other loading has to be finished first, or the number of running jobs could change for
    // reasons unrelated to the preload below.
    ASSERT_TRUE(SettleFrames());
    int before = engine->Queue().InFlight();
    GameManager::PreloadTemplate(GameManager::TemplateFor(6));
    EXPECT_EQ(engine->Queue().InFlight(), before) << "the next board's pictures are decoded already";
}

// The settings panel closes first although the shop was shown after it, so the order is not that
// of opening. When neither is left, the key opens the exit dialog.
TEST_F(MainMenuTest, TheBackKeyClosesOnePanelAPressThenOpensTheExitDialogOnce) {
    Data().SginDataTime = Today();
    OpenMenu();
    Tap("UI/MainPanel/SetBtn");
    Hub().ShopPropPanel->Show();
    ASSERT_TRUE(Active("UI/SetPanel"));
    ASSERT_TRUE(Active("UI/ShopPropPanel"));

    Back();
    EXPECT_FALSE(Active("UI/SetPanel"));
    EXPECT_TRUE(Active("UI/ShopPropPanel"));
    Back();
    EXPECT_FALSE(Active("UI/ShopPropPanel"));
    EXPECT_FALSE(Active("UI/ExitPanel"));
    // Changed in memory alone; finding 345 in the stored copy afterwards proves that opening the
    // dialog wrote the record.
    Data().CoinCount = 345;
    Back();
    EXPECT_TRUE(Active("UI/ExitPanel"));
    EXPECT_EQ(Stored().CoinCount, 345) << "opening the exit dialog is a save point";
    int banners = activity->Count("OpenMinAd");
    Back();
    EXPECT_TRUE(Active("UI/ExitPanel"));
    EXPECT_EQ(activity->Count("OpenMinAd"), banners) << "a second press does nothing";
}

TEST_F(MainMenuTest, ThePiggyBankAndThePictureChoiceCloseBeforeTheExitDialogButOtherPanelsDoNot) {
    Data().SginDataTime = Today();
    OpenMenu();
    for (const char* panel : {"UI/PigBankPanel", game::SelectWomanPanelPaths::kPanel}) {
        SCOPED_TRACE(panel);
        engine->FindByPath(panel)->GetComponent<game::UIPanel>()->Show();
        Back();
        EXPECT_FALSE(Active(panel));
        EXPECT_FALSE(Active("UI/ExitPanel"));
    }
    // The check-in can still be opened by its button when today's is taken. The back key does not
    // close it, and the exit dialog opens while it stays.
    Tap("UI/MainPanel/Buttons/DayBtn");
    ASSERT_TRUE(Active(kCheckIn));
    Back();
    EXPECT_TRUE(Active(kCheckIn));
    EXPECT_TRUE(Active("UI/ExitPanel"));
}

TEST_F(MainMenuTest, TheExitDialogStaysOrQuits) {
    Data().SginDataTime = Today();
    OpenMenu();
    Back();
    ASSERT_TRUE(Active("UI/ExitPanel"));
    Tap("UI/ExitPanel/Card/AgainBtn");
    EXPECT_FALSE(Active("UI/ExitPanel"));
    // Staying closes the dialog's banner too, and does so as the last call made.
    EXPECT_EQ(activity->Calls().back().method, "CloseMinAd");
    EXPECT_FALSE(engine->QuitRequested());
    Back();
    Tap("UI/ExitPanel/Card/QuitBtn");
    EXPECT_TRUE(engine->QuitRequested());
}

// The menu's gauge is not cut off at full: 450 of 300 gives a fill of 1.5, where the win panel's
// bar would stop at 1.
TEST_F(MainMenuTest, TheGaugeAndTheLastPhotoWonShowWhatTheRecordHeldWhenTheMenuOpened) {
    struct Case {
        int pigCoin;
        float fill;
    };
    ServeAllPhotos();
    for (Case c : {Case{0, 0}, Case{150, 0.5f}, Case{300, 1}, Case{450, 1.5f}}) {
        SCOPED_TRACE(c.pigCoin);
        Data().PigCoin = c.pigCoin;
        Data().LastIconId = 17;
        Data().LastPhotoType = 1;
        Data().SginDataTime = Today();
        OpenMenu(3);
        EXPECT_FLOAT_EQ(engine->FindByPath("UI/MainPanel/Buttons/PigBtn/PigGauge/Fill")->GetComponent<engine::Image>()->fillAmount,
                        c.fill);
        EXPECT_EQ(TextOf("UI/MainPanel/Buttons/PigBtn/PigGauge/Numbers"), std::to_string(c.pigCoin) + " / 300");
        WaitForPicture(1, 17);
        // The picture is in the cache once the wait ends; one more frame lets the menu put it on
        // the image.
        Frames(1);
        EXPECT_EQ(ShownPhoto("UI/MainPanel/Photo/Icon"), 17);
        // Compared by identity, so the menu must show the cached sprite itself and not a second
        // copy of the same photo.
        EXPECT_EQ(Cached(1, 17), ImageAt("UI/MainPanel/Photo/Icon")->sprite);
    }
}

// Choosing a tab shows its page and hides the one before, and the tab's Selected mark moves along
// with it.
TEST_F(MainMenuTest, TheBottomBarSwitchesBetweenTheHomeAlbumAndCharacterPages) {
    Data().SginDataTime = Today();
    OpenMenu();
    EXPECT_TRUE(Active("UI/MainPanel"));
    EXPECT_FALSE(Active(game::PhotoPanelPaths::kPanel));
    Tap("UI/TabBar/AlbumTab");
    EXPECT_TRUE(Active(game::PhotoPanelPaths::kPanel));
    EXPECT_FALSE(Active("UI/MainPanel"));
    EXPECT_TRUE(Active("UI/TabBar/AlbumTab/Selected"));
    EXPECT_FALSE(Active("UI/TabBar/HomeTab/Selected"));
    Tap("UI/TabBar/CharactersTab");
    EXPECT_TRUE(Active("UI/DatePage"));
    EXPECT_FALSE(Active(game::PhotoPanelPaths::kPanel));
    Tap("UI/TabBar/HomeTab");
    EXPECT_TRUE(Active("UI/MainPanel"));
    EXPECT_FALSE(Active("UI/DatePage"));
}
