/*
 * Drives the special photo offer through the running game: a test opens the menu or a level,
 * brings up the panel, reads the photo drawn from offeredPhotoId, and leaves by the skip or the
 * advertisement button. The results are read from the scene, the active panels and
 * JigsawData::Instance(), the record that the tests and the game share. Locks, flags and saves
 * must therefore be set before the panel opens, because the offer is drawn from them.
 */
#include <gtest/gtest.h>

#include "PictureFixture.h"
#include "engine/io/SaveStore.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageRouter.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/Panel/ChangePanel.h"
#include "game/Panel/ChangePanelPaths.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/MainPanelPaths.h"
#include "game/Panel/SelectWomanPanelPaths.h"

using game::JigsawData;

class ChangePanelTest : public PictureTest {
protected:
    // Most offers are drawn at random, so a picture is served for whichever photo comes up.
    void SetUp() override { ServeAllPhotos(); }
    // Looks the panel up again on each call, so no pointer outlives a scene change. The lookup is
    // not checked, so the current scene must contain the panel.
    game::ChangePanel* Panel() const {
        return engine->FindByPath(game::ChangePanelPaths::kPanel)->GetComponent<game::ChangePanel>();
    }
};

TEST_F(ChangePanelTest, OffersALockedSpecialPhotoWithItsPictureAndNoBanner) {
    // With 17 as the only locked special photo, the draw has a single possible result.
    LockOnly(JigsawData::Instance().SpecialDatas, {17});
    OpenMenu(4);
    // Drops the calls made while the menu opened, so the last check sees only those made by the
    // offer.
    activity->Clear();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    ASSERT_TRUE(Active(game::ChangePanelPaths::kPanel));
    EXPECT_EQ(Panel()->offeredPhotoId, 17);
    WaitForPicture(2, 17);
    EXPECT_EQ(ShownPhoto("UI/ChangePanel/Card/Frame/Icon"), 17);
    EXPECT_TRUE(activity->Calls().empty());

    // With every special photo won, any of the thirty may come.
    LockOnly(JigsawData::Instance().SpecialDatas, {});
    Run("tap UI/ChangePanel/Card/SkipBtn");
    Panel()->Show();
    EXPECT_GE(Panel()->offeredPhotoId, 0);
    EXPECT_LT(Panel()->offeredPhotoId, 30);
}

// Such a save once crashed the game at every Play: each draw read the first entry of an empty list.
TEST_F(ChangePanelTest, ASaveWithEmptyCataloguesStillDrawsEveryOffer) {
    // Stored before this test first touches JigsawData, so the game loads the empty lists from it.
    ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey,
                                            R"({"LevelId": 4, "RoleDatas": [], "AdRoleDatas": [], "SpecialDatas": []})"));
    OpenMenu(4);
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    ASSERT_TRUE(Active(game::ChangePanelPaths::kPanel));
    EXPECT_GE(Panel()->offeredPhotoId, 0);
    EXPECT_LT(Panel()->offeredPhotoId, 30);
    Run("tap UI/ChangePanel/Card/SkipBtn");
    ASSERT_TRUE(Active(game::SelectWomanPanelPaths::kPanel));
    const JigsawData& data = JigsawData::Instance();
    for (int offer : {data.RoleID1, data.RoleID2}) EXPECT_TRUE(offer >= 0 && offer < 200) << offer;
    for (int offer : {data.RoleID3, data.RoleID4}) EXPECT_TRUE(offer >= 0 && offer < 100) << offer;
}

TEST_F(ChangePanelTest, SkipOpensThePictureChoiceOfTheSceneItWasShownIn) {
    for (const char* scene : {"Main", "Game"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "Main") {
            OpenMenu(4);
            Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
        } else {
            OpenLevel(4);
            // The level result's continue opens it so after the fourth win.
            game::GamePanelManager::Ins->ChangePanel->Show();
        }
        ASSERT_TRUE(Active(game::ChangePanelPaths::kPanel));
        EXPECT_EQ(Panel()->sceneIndex, engine->Scenes().ActiveSceneIndex());
        Run("tap UI/ChangePanel/Card/SkipBtn");
        EXPECT_FALSE(Active(game::ChangePanelPaths::kPanel));
        EXPECT_TRUE(Active(game::SelectWomanPanelPaths::kPanel));
    }
}

TEST_F(ChangePanelTest, TheSpecialPhotoIsPlayedOnlyAfterAnEarnedAdvertisement) {
    auto& data = JigsawData::Instance();
    // These two values mark a picture choice already open, and they must come through the special
    // photo's level unchanged.
    data.isRandomPhoto = true;
    data.RoleID1 = 3;
    OpenMenu(4);
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    const int offered = Panel()->offeredPhotoId;
    Run(std::string("tap ") + game::ChangePanelPaths::kAdBtn);
    EXPECT_EQ(activity->Count("OpenRewardAd"), 1);
    engine::SendMessage("JigsawAdMgr", "Callback", "false");
    Frames(3);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_TRUE(Active(game::ChangePanelPaths::kPanel));
    EXPECT_EQ(data.PhotoType, 0);

    // The failed advertisement left the panel open, so the same offer is tried again: the level
    // must get the photo read before the first attempt.
    Run(std::string("tap ") + game::ChangePanelPaths::kAdBtn);
    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    Frames(3);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(data.CurIconId, offered);
    EXPECT_EQ(data.PhotoType, 2);
    EXPECT_TRUE(data.isRandomPhoto) << "the picture choice's open set stays open";
    EXPECT_EQ(data.RoleID1, 3);
}

TEST_F(ChangePanelTest, OffAndroidTheAdvertisementButtonStartsTheLevelAtOnce) {
    // Without an activity no advertisement can answer, so the level must start with no callback
    // sent.
    engine::JavaBridge::SetActivity(nullptr);
    OpenMenu(9);
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    const int offered = Panel()->offeredPhotoId;
    Run(std::string("tap ") + game::ChangePanelPaths::kAdBtn);
    Frames(2);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(JigsawData::Instance().CurIconId, offered);
    EXPECT_EQ(JigsawData::Instance().PhotoType, 2);
}
