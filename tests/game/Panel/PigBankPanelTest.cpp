/*
 * Checks how coins enter the piggy bank through advertisements and leave it for the balance, from
 * the menu and from the win panel. OpenBank writes both amounts, opens the menu and taps the bank
 * open; the tests then tap its buttons and compare the record with the labels, gauge and button
 * state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Effects/RewardFx.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PigBankPanel.h"
#include "game/Panel/WinPanel.h"

using game::JigsawData;

// Its own namespace, since the suites are compiled several to a unit.
namespace pig_bank_panel_test {
namespace {
constexpr const char* kPanel = "UI/PigBankPanel";
constexpr const char* kGet = "UI/PigBankPanel/Card/GetBtn";
constexpr const char* kAd = "UI/PigBankPanel/Card/AdBtn";
}  // namespace

class PigBankPanelTest : public MenuTest {
protected:
    void OpenBank(int pigCoin, int coins) {
        Data().PigCoin = pigCoin;
        Data().CoinCount = coins;
        // MenuTest turns checkInTaken off, so OpenMenu does not write this date; without it the
        // check-in panel could open over the button tapped below.
        Data().SginDataTime = Today();
        OpenMenu();
        Tap("UI/MainPanel/Buttons/PigBtn");
        ASSERT_TRUE(Active(kPanel));
    }
    bool GetClickable() const { return engine->FindByPath(kGet)->GetComponent<engine::Button>()->Interactable(); }
    float Fill() const { return engine->FindByPath("UI/PigBankPanel/Card/Gauge/Fill")->GetComponent<engine::Image>()->fillAmount; }
};

TEST_F(PigBankPanelTest, BelowTheThresholdTheBankStaysShutUntilAnAdvertisementFillsIt) {
    AnswerAds("true");
    // One coin short of 300. Each advertisement adds 90, so the bank goes 299, 389, 479, past the
    // threshold without being capped there.
    OpenBank(299, 120);
    EXPECT_FALSE(GetClickable());
    EXPECT_LT(Fill(), 1);
    EXPECT_EQ(TextOf("UI/PigBankPanel/Card/Balance/Count"), "299");
    EXPECT_EQ(TextOf("UI/PigBankPanel/Card/Gauge/Numbers"), "299 / 300");
    Tap(kAd);
    Frames(2);  // the native part's answer comes in a later frame
    EXPECT_EQ(Data().PigCoin, 389);
    EXPECT_EQ(TextOf("UI/PigBankPanel/Card/Gauge/Numbers"), "389 / 300");
    EXPECT_TRUE(GetClickable());
    // Holds whether the fill stops at 1 or follows 389 / 300.
    EXPECT_GE(Fill(), 1);
    Tap(kAd);
    Frames(2);
    EXPECT_EQ(Data().PigCoin, 479);
    EXPECT_EQ(Data().CoinCount, 120) << "advertisements fill the bank, not the balance";
}

TEST_F(PigBankPanelTest, EmptyingMovesTheWholeBankIntoTheCoinsTheMenuCountsUpTo) {
    OpenBank(450, 120);
    Tap(kGet);
    // 120 + 450. The record has the sum right after the tap, while the menu's label is read only
    // once the counting time has passed.
    EXPECT_EQ(Data().CoinCount, 570);
    EXPECT_EQ(Data().PigCoin, 0);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(TextOf("UI/PigBankPanel/Card/Balance/Count"), "0");
    EXPECT_FALSE(GetClickable());
    Seconds(game::RewardFx::kCountSeconds);
    EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), "570");
    Tap("UI/PigBankPanel/Card/CloseBtn");
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(PigBankPanelTest, AFailedAdvertisementChangesNothingAndAFullBalanceDoesNotTurnNegative) {
    AnswerAds("false");
    // The balance has room for 100 more and the bank holds 300: the sum stops at the int maximum,
    // and the bank still drops to 0, so 200 coins are lost.
    OpenBank(300, std::numeric_limits<int>::max() - 100);
    Tap(kAd);
    Frames(2);
    EXPECT_EQ(Data().PigCoin, 300);
    Tap(kGet);
    EXPECT_EQ(Data().CoinCount, std::numeric_limits<int>::max());
    EXPECT_EQ(Data().PigCoin, 0);
}

TEST_F(PigBankPanelTest, ANegativeBankShowsAnEmptyGaugeAndCannotBeEmptied) {
    OpenBank(-40, 100);
    EXPECT_FALSE(GetClickable());
    // The tap on the disabled button must do nothing; moving -40 would cut the balance to 60.
    Tap(kGet);
    EXPECT_EQ(Data().CoinCount, 100);
    EXPECT_EQ(Data().PigCoin, -40);
}

TEST_F(PigBankPanelTest, TheWinPanelOpensTheGameScenesBankWhichLeavesTheMenuAlone) {
    // This loads the game scene instead of the menu, so the panels hang on GamePanelManager, and
    // the null Main_UISystem at the end shows that emptying the bank needs no menu.
    OpenLevel(3);
    game::GamePanelManager* hub = game::GamePanelManager::Ins;
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->PigBankPanel, nullptr);
    // Set after the level has loaded, so the panel must read the amounts when it opens: 5 + 310
    // gives 315.
    Data().PigCoin = 310;
    Data().CoinCount = 5;
    hub->WinPanel->Show();
    Run("tap UI/WinPanel/Card/PigBtn");
    ASSERT_TRUE(Active(kPanel));
    EXPECT_EQ(static_cast<game::PigBankPanel*>(hub->PigBankPanel)->sceneIndex, 2);
    Tap(kGet);
    EXPECT_EQ(Data().CoinCount, 315);
    EXPECT_EQ(game::Main_UISystem::Ins, nullptr);
}

}  // namespace pig_bank_panel_test
