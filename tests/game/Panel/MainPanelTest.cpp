/*
 * Each test writes its numbers into the shared JigsawData record, calls OpenMenu to load the menu
 * afresh, then looks up objects by path to see what the panel made of them. The record has to be
 * filled before OpenMenu, and each further case loads the menu again.
 */
#include <gtest/gtest.h>

#include "PictureFixture.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Panel/ChangePanelPaths.h"
#include "game/Panel/MainPanelPaths.h"
#include "game/Panel/SelectWomanPanelPaths.h"

class MainPanelTest : public PictureTest {};

TEST_F(MainPanelTest, ShowsCoinsAndTheNextLevelAndPlayOpensTheChangeEveryFifthLevel) {
    // The ids count from 0 and the label from 1, so id 4 shows "5" and id 9 shows "10", the two
    // that open the change panel. Id 0 shows "1" and id 5 shows "6"; both lead to the other panel.
    struct Case {
        int levelId;
        int coins;
        bool change;
    } cases[] = {{0, 100, false}, {3, 0, false}, {4, 250, true}, {5, 7, false}, {9, 100, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.levelId);
        game::JigsawData::Instance().CoinCount = c.coins;
        OpenMenu(c.levelId);
        EXPECT_EQ(engine->FindByPath("UI/MainPanel/Level/Number")->GetComponent<engine::Text>()->text,
                  std::to_string(c.levelId + 1));
        EXPECT_EQ(engine->FindByPath("UI/MainPanel/CoinBar/Count")->GetComponent<engine::Text>()->text,
                  std::to_string(c.coins));
        Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
        EXPECT_EQ(Active(game::ChangePanelPaths::kPanel), c.change);
        EXPECT_EQ(Active(game::SelectWomanPanelPaths::kPanel), !c.change);
    }
}

TEST_F(MainPanelTest, TheEmptyPhotoFrameSaysWhatWillFillItUntilALevelIsWon) {
    OpenMenu(0);
    EXPECT_TRUE(Active("UI/MainPanel/Photo/Empty"));
    EXPECT_FALSE(engine->FindByPath("UI/MainPanel/Photo/Empty")->GetComponent<engine::Text>()->text.empty());
    OpenMenu(1);
    EXPECT_FALSE(Active("UI/MainPanel/Photo/Empty"));
}

TEST_F(MainPanelTest, TheFullPiggyBankWearsABadgeUntilItIsEmptied) {
    const char* badge = "UI/MainPanel/Buttons/PigBtn/Badge";
    // 299 and 300 stand on either side of the threshold; 450 shows that the badge stays beyond it.
    struct Case {
        int pigCoin;
        bool badge;
    } cases[] = {{0, false}, {299, false}, {300, true}, {450, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.pigCoin);
        game::JigsawData::Instance().PigCoin = c.pigCoin;
        OpenMenu(3);
        EXPECT_EQ(Active(badge), c.badge);
    }
    // The loop ends with its last case open, so this empties a bank of 450.
    Run("tap UI/MainPanel/Buttons/PigBtn");
    Run("tap UI/PigBankPanel/Card/GetBtn");
    Run("frames 1");
    EXPECT_FALSE(Active(badge)) << "an emptied bank has nothing to collect";
}
