#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "BoardFixture.h"
#include "Panel/SavedPhotos.h"
#include "engine/core/DateTime.h"
#include "engine/core/LogCapture.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/platform/MessageRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/GetPropPanelPaths.h"
#include "game/Panel/JigsawMarkPanelPaths.h"
#include "game/Panel/LevelResultPanel.h"
#include "game/Panel/LevelResultPanelPaths.h"
#include "game/Panel/PhotoSaver.h"

using game::JigsawData;

// Its own namespace, since the suites are compiled several to a unit.
namespace level_result_panel_test {
namespace {
const char* kPanel = game::LevelResultPanelPaths::kPanel;
const char* kCount = "UI/LevelResultPanel/Card/Count";
const char* kContinue = game::LevelResultPanelPaths::kContinueBtn;
const char* kHome = game::LevelResultPanelPaths::kHomeBtn;
const char* kDownload = "UI/LevelResultPanel/Card/DownloadBtn";
}  // namespace

// The game scene on a level, the ad bridge already listening to the recording activity, and
// stand-in panels for the character panel, the picture choice and the picture change so that
// what the result opens can be seen.
class LevelResultTest : public BoardTest {
protected:
    // A fresh game scene on each call; the record is whatever the test left in it.
    void Open(int levelId, int photo = 7, int photoType = 0) {
        // A null driver means that nothing has been opened in this test yet. Later calls keep the
        // running engine and load the scene again, which lets a loop go through many cases.
        if (!driver) {
            game::JigsawAdMgr::Instance();
            OpenLevel(levelId, photo);
        } else {
            JigsawData& data = JigsawData::Instance();
            data.LevelId = levelId;
            data.CurIconId = photo;
            // The board is loaded with type 0 whatever the caller asked for, because the photo is
            // served under that type's address. The wanted type is set once the board has settled
            // and so affects only the result.
            data.PhotoType = 0;
            content->Put("/photos/" + std::to_string(photo) + ".jpg", TestPicture(96));
            engine->Scenes().Load("Game");
            Frames(2);
            Settle();
        }
        JigsawData::Instance().PhotoType = photoType;
        // Made anew on each call, since the earlier ones hung under the UI of a scene that the
        // load has replaced.
        rolePanel = StandIn("RolePanel");
        choicePanel = StandIn("ChoicePanel");
        changePanel = StandIn("ChangeStandIn");
        Hub()->DynamicRolePanel = rolePanel;
        Hub()->SelectWomanPanel = choicePanel;
        Hub()->ChangePanel = changePanel;
    }
    void ShowResult() { Hub()->LevelResultPanel->Show(); }
    // Past the three ticks of 0.2 s.
    void CountStars() { Seconds(0.7); }

    game::GamePanelManager* Hub() const { return game::GamePanelManager::Ins; }
    game::LevelResultPanel* Result() const { return Hub()->LevelResultPanel; }
    std::string TextAt(const std::string& path) const {
        return engine->FindByPath(path)->GetComponent<engine::Text>()->text;
    }
    bool Interactable(const std::string& path) const {
        return engine->FindByPath(path)->GetComponent<engine::Button>()->Interactable();
    }
    // A bare panel that starts inactive, so that finding it active later proves the result opened
    // it.
    game::UIPanel* StandIn(const std::string& name) {
        engine::Object* o = engine->CreateObject(name, engine->FindByPath("UI"));
        auto* panel = o->AddComponent<game::UIPanel>();
        o->SetActive(false);
        return panel;
    }

    game::UIPanel* rolePanel = nullptr;
    game::UIPanel* choicePanel = nullptr;
    game::UIPanel* changePanel = nullptr;
};

// Balances a save can hold near the top of int once wrapped round to negative ones.
TEST_F(LevelResultTest, CountersNearTheIntegerLimitStopThere) {
    Open(INT_MAX, 7);
    JigsawData& data = JigsawData::Instance();
    // The reward of 10 coins would pass the limit by 7. The character's Index, the level plus one,
    // would pass it by 1.
    data.CoinCount = INT_MAX - 3;
    data.MaxLevelId = INT_MAX;
    data.GiftStar = INT_MAX - 1;
    ShowResult();
    EXPECT_EQ(data.CoinCount, INT_MAX);
    EXPECT_EQ(data.RoleDatas[7].Index, INT_MAX);
    // The level and the highest level stop far lower, at the game's own last level, so even a
    // wildly large stored value is brought back into range.
    EXPECT_EQ(data.LevelId, game::LevelResultPanel::kMaxLevelId);
    EXPECT_EQ(data.MaxLevelId, game::LevelResultPanel::kMaxLevelCount);
    CountStars();
    // A full gift bar, handed out as ever.
    EXPECT_EQ(data.GiftStar, 0);
    EXPECT_TRUE(rolePanel->GetObject().ActiveSelf());
}

// Follows one win from the first level: 10 coins are added, the level goes from 0 to 1 and the
// highest from 1 to 2. Photo 7 is unlocked with Index 1, the number of the level just won, and its
// neighbour 6 stays locked.
TEST_F(LevelResultTest, FirstWinPaysAdvancesShowsThePhotoAndCountsGiftStarsUpToTheCharacterPanel) {
    Open(0, 7);
    JigsawData& data = JigsawData::Instance();
    ASSERT_EQ(data.CoinCount, 100);
    ASSERT_EQ(data.MaxLevelId, 1);
    ShowResult();
    EXPECT_TRUE(Active(kPanel));
    EXPECT_EQ(data.CoinCount, 110);
    EXPECT_EQ(data.LevelId, 1);
    EXPECT_EQ(data.MaxLevelId, 2);
    EXPECT_TRUE(data.RoleDatas[7].Unlocked);
    EXPECT_EQ(data.RoleDatas[7].Index, 1);
    EXPECT_FALSE(data.RoleDatas[6].Unlocked);
    EXPECT_EQ(data.LastIconId, 7);
    // The board already cached the photo, so it is shown at once.
    ASSERT_TRUE(Result()->icon->sprite);
    EXPECT_EQ(Result()->icon->sprite,
              game::JigsawTextureLoader::Instance()->Cached(game::ContentServer::PhotoUrl(0, 7)));
    EXPECT_EQ(TextAt(kCount), "0/10");
    EXPECT_FALSE(Interactable(kContinue));
    EXPECT_FALSE(Interactable(kHome));

    const char* expected[] = {"4/10", "8/10", "12/10"};
    // Moves the readings between the ticks. With ticks at 0.2, 0.4 and 0.6 s the texts are read at
    // 0.3, 0.5 and 0.7 s, so a frame more or less does not matter.
    Seconds(0.1);
    for (const char* text : expected) {
        Seconds(0.2);
        EXPECT_EQ(TextAt(kCount), text);
    }
    // Reaching 10 empties the stored count, surplus included, while the text keeps showing the
    // "12/10" that was reached.
    EXPECT_EQ(data.GiftStar, 0);
    EXPECT_TRUE(rolePanel->GetObject().ActiveSelf());
    EXPECT_TRUE(Interactable(kContinue));
    EXPECT_TRUE(Interactable(kHome));
    // The bar trails the text a little, and it stops at full although 12 of 10 were counted.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Result()->dateBar->fillAmount, 1.0f);

    // Opening the same result again settles nothing more.
    Result()->Hide();
    ShowResult();
    EXPECT_EQ(data.CoinCount, 110);
    EXPECT_EQ(data.LevelId, 1);
}

// The total is the starting stars plus three ticks of four or one. From level 4 on a tick is worth
// one, so 9 stars become 12 and open a panel, while 6 become 9 and are kept for the next win.
TEST_F(LevelResultTest, GiftStarsPerTickAndTheGiftPanelDependOnLevelAndCharacter) {
    struct Case {
        int levelId, giftStar, curRole;
        const char* finalText;
        int giftAfter;
        bool roleOpens, propOpens;
    } cases[] = {
        {3, 0, 0, "12/10", 0, true, false},   // advanced level 4: still four a tick
        {4, 0, 0, "3/10", 3, false, false},   // advanced level 5: one a tick
        {4, 9, 0, "12/10", 0, true, false},
        {10, 9, 2, "12/10", 0, false, true},  // both characters done: free props
        {10, 6, 2, "9/10", 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId * 100 + c.giftStar);
        // Brings back the starting record before the case's own values are set. The reference
        // below has to be taken after it, as one from the previous round would refer to the
        // discarded instance.
        JigsawData::ResetInstance();
        JigsawData& data = JigsawData::Instance();
        data.GiftStar = c.giftStar;
        data.CurRoleID = c.curRole;
        data.MaxLevelId = c.levelId + 1;
        Open(c.levelId);
        ShowResult();
        CountStars();
        EXPECT_EQ(TextAt(kCount), c.finalText);
        EXPECT_EQ(JigsawData::Instance().GiftStar, c.giftAfter);
        EXPECT_EQ(rolePanel->GetObject().ActiveSelf(), c.roleOpens);
        EXPECT_EQ(Active(game::GetPropPanelPaths::kPanel), c.propOpens);
        EXPECT_TRUE(Interactable(kContinue));
    }
}

// LevelId counts from 0 and MaxLevelId from 1, so the last level is 199 in one and 200 in the
// other. Replaying level 3 with a highest level of 10 moves on to 4 but leaves the 10 alone.
// Winning the last level changes neither.
TEST_F(LevelResultTest, LevelAndHighestLevelAdvanceAndStopAtTheLastLevel) {
    struct Case {
        int levelId, maxLevelId, photoType, expectLevel, expectMax;
    } cases[] = {{0, 1, 0, 1, 2}, {3, 10, 1, 4, 10}, {198, 199, 2, 199, 200}, {199, 200, 0, 199, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        JigsawData::ResetInstance();
        JigsawData::Instance().MaxLevelId = c.maxLevelId;
        Open(c.levelId, 5, c.photoType);
        ShowResult();
        JigsawData& data = JigsawData::Instance();
        EXPECT_EQ(data.LevelId, c.expectLevel);
        EXPECT_EQ(data.MaxLevelId, c.expectMax);
        // The photo type picks the catalogue in which the win is entered, so picture 5 is looked
        // up in a different list from case to case.
        const game::RoleData& won = data.Catalogue(c.photoType)[5];
        EXPECT_TRUE(won.Unlocked);
        EXPECT_EQ(won.Index, c.levelId + 1);
        EXPECT_EQ(data.LastPhotoType, c.photoType);
    }
}

// Three conditions must hold together: the ad switch is 0, the prompt has not been seen, and at
// least the second level has been won. Level 5 with an unset flag still opens it, so a player who
// missed it earlier gets it later. Opening sets IsView, which is what keeps it from coming back.
TEST_F(LevelResultTest, RatingPromptOpensOnceAtTheSecondWinWhileTheAdSwitchIsOff) {
    struct Case {
        int levelId, jigsawAd;
        bool isView, opens;
    } cases[] = {{1, 0, false, true}, {0, 0, false, false}, {1, 1, false, false}, {5, 0, true, false},
                 {5, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId * 10 + c.jigsawAd);
        JigsawData::ResetInstance();
        JigsawData& data = JigsawData::Instance();
        data.GameInfo.JigsawAd = c.jigsawAd;
        data.IsView = c.isView;
        data.MaxLevelId = c.levelId + 1;
        Open(c.levelId);
        ShowResult();
        EXPECT_EQ(Active(game::JigsawMarkPanelPaths::kPanel), c.opens);
        EXPECT_EQ(JigsawData::Instance().IsView, c.isView || c.opens);
    }
}

// The choice depends on the level already advanced to. Winning level 3 leads to 4, which the
// player counts as the fifth, and 8 leads to 9, the tenth; both bring the picture change. Levels 0
// and 4 lead to the second and sixth and bring the ordinary choice.
TEST_F(LevelResultTest, ContinueOpensThePictureChangeBeforeEveryFifthLevelElseThePictureChoice) {
    struct Case {
        int levelId;
        bool change;
    } cases[] = {{0, false}, {3, true}, {4, false}, {8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        JigsawData::ResetInstance();
        Open(c.levelId);
        ShowResult();
        // Refused while the stars are counted.
        Run(std::string("tap ") + kContinue);
        EXPECT_FALSE(choicePanel->GetObject().ActiveSelf() || changePanel->GetObject().ActiveSelf());
        CountStars();
        // Put away by hand, because the count may have opened it: levels 0 and 3 earn 12 stars in
        // one go.
        rolePanel->GetObject().SetActive(false);
        Run(std::string("tap ") + kContinue);
        EXPECT_EQ(changePanel->GetObject().ActiveSelf(), c.change);
        EXPECT_EQ(choicePanel->GetObject().ActiveSelf(), !c.change);
        EXPECT_TRUE(Active(kPanel));
    }
}

TEST_F(LevelResultTest, HomeOpensTheMainMenu) {
    Open(0);
    ShowResult();
    CountStars();
    rolePanel->GetObject().SetActive(false);
    Run(std::string("tap ") + kHome);
    Frames(3);
    EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), game::LevelResultPanel::kMainScene);
}

// The answers are sent by hand here, so the state between request and answer can be checked. A
// failed advertisement leaves the button in place for another try; a watched one hides it at once,
// before the file is written.
TEST_F(LevelResultTest, DownloadSavesThePhotoOnlyAfterAWatchedAdvertisement) {
    Open(0);
    ShowResult();
    Frames(1);
    Run(std::string("tap ") + kDownload);
    EXPECT_EQ(activity->Count("OpenRewardAd"), 1);
    engine::SendMessage("JigsawAdMgr", "Callback", "false");
    Frames(1);
    EXPECT_TRUE(Active(kDownload));
    EXPECT_EQ(TextAt("UI/TipPanel/Text"), "Rewarded ads failed to load");
    EXPECT_TRUE(SavedPhotos().empty());

    Run(std::string("tap ") + kDownload);
    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    Frames(1);
    EXPECT_FALSE(Active(kDownload));
    ASSERT_TRUE(WaitForPendingWork());
    EXPECT_EQ(TextAt("UI/TipPanel/Text"), "Save Successful");
    auto files = SavedPhotos();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    // The clock decides the exact name, so only its length and extension are compared here.
    EXPECT_EQ(files[0].filename().string().size(), std::string("2024-03-05-14-07-09.png").size());

    // The saved file holds exactly the pixels of the shown photo.
    auto bytes = engine::Files::ReadAll(files[0].string());
    ASSERT_TRUE(bytes);
    auto saved = engine::Texture::Decode(*bytes);
    ASSERT_TRUE(saved);
    const auto& shown = Result()->icon->sprite->GetTexture();
    ASSERT_EQ(saved->Width(), shown->Width());
    ASSERT_EQ(saved->Height(), shown->Height());
    // PNG loses nothing, so the decoded pixels can be compared for equality and not merely for
    // likeness.
    EXPECT_EQ(saved->Pixels(), shown->Pixels());
}

TEST_F(LevelResultTest, SavedPhotosAreNamedByTheLocalTimeTheGameSees) {
    Open(0);
    ShowResult();
    Run("date 2027-01-05T09:00:30");
    std::string first = Result()->SavePhoto();
    EXPECT_EQ(std::filesystem::path(first).filename(), "2027-01-05-09-00-30.png");
    EXPECT_EQ(Result()->SavePhoto(), first) << "a save in the same second replaces the first";
    Run("date 2027-12-31T23:59:59");
    // One second past the end of the year changes every field of the name, which shows that the
    // date is worked out anew for each save.
    Seconds(1);
    EXPECT_EQ(std::filesystem::path(Result()->SavePhoto()).filename(), "2028-01-01-00-00-00.png");
    ASSERT_TRUE(WaitForPendingWork());
    std::vector<std::string> names;
    for (const auto& file : SavedPhotos()) names.push_back(file.filename().string());
    // Sorted, so that the comparison does not depend on the order in which the directory lists its
    // files. Three saves leave two names, as the first two fell in the same second.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2027-01-05-09-00-30.png", "2028-01-01-00-00-00.png"}));
}

TEST_F(LevelResultTest, AnAdvertisementAnsweredAfterTheSceneChangedSavesNothing) {
    Open(0);
    ShowResult();
    Frames(1);
    Run(std::string("tap ") + kDownload);
    // The request is still open when its panel goes away with the scene. The late answer must
    // neither save a photo nor reach into the destroyed panel.
    engine->Scenes().Load("Main");
    Frames(3);
    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    Frames(1);
    EXPECT_TRUE(SavedPhotos().empty());
}

TEST_F(LevelResultTest, ASavedPhotoHoldsOnlyTheSpritesRectangleOfItsTexture) {
    Open(0);
    auto texture = engine::Texture::Create(40, 30, {10, 20, 30, 255});
    // Each pixel gets its own colour: 39 * 6 = 234 and 29 * 8 = 232 still fit in a byte. A block
    // cut out one pixel off would therefore differ.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, {std::uint8_t(x * 6), std::uint8_t(y * 8), 77, 255});
    engine::Object* holder = engine->CreateObject("Holder", engine->FindByPath("UI"));
    auto* image = holder->AddComponent<engine::Image>();
    // The fractions are cut off and not rounded: the rectangle 5.7, 3.2, 20.9, 12.5 has to be
    // saved as the block at 5, 3 with 20 by 12 pixels.
    image->sprite = engine::Sprite::Create(texture, {5.7f, 3.2f, 20.9f, 12.5f});
    engine::LogCapture log;
    std::string file = game::PhotoSaver::SavePhoto(image, Hub()->TipPanel);
    ASSERT_FALSE(file.empty());
    // The frame goes on at once; the toast waits for the file.
    EXPECT_FALSE(Active("UI/TipPanel"));
    ASSERT_TRUE(WaitForPendingWork());
    EXPECT_EQ(log.Count("Photo saved to " + file), 1) << "the log names the file in full";
    EXPECT_TRUE(std::filesystem::path(file).is_absolute());
    EXPECT_EQ(std::filesystem::path(file).parent_path().filename(), "Photos");
    auto saved = engine::Texture::Decode(*engine::Files::ReadAll(file));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Pixels(), texture->CopyBlock(5, 3, 20, 12)->Pixels());
    EXPECT_EQ(TextAt("UI/TipPanel/Text"), "Save Successful");
    EXPECT_EQ(game::PhotoSaver::FileName(engine::DateTime::FromCivil(2024, 3, 5, 14, 7, 9)), "2024-03-05-14-07-09.png");
}

// Two saves of one second written in the wrong order still leave the later picture, and a save
// that finishes after its scene has gone writes its file without a toast to show.
TEST_F(LevelResultTest, TheLaterOfTwoSavesInOneSecondIsTheFileKept) {
    Open(0);
    Run("date 2027-01-05T09:00:30");
    engine::Object* holder = engine->CreateObject("Holder", engine->FindByPath("UI"));
    auto* image = holder->AddComponent<engine::Image>();
    // A big first picture takes longer to encode than the small second one.
    auto big = engine::Texture::Create(900, 900, {200, 10, 10, 255});
    // The byte casts wrap on purpose, and the mixed pattern gives the encoder more work than a
    // plain area would.
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 900; ++x)
            big->SetPixel(x, y, {std::uint8_t(x * 7), std::uint8_t(y * 13), std::uint8_t(x ^ y), 255});
    image->sprite = engine::Sprite::Create(big);
    std::string first = game::PhotoSaver::SavePhoto(image, Hub()->TipPanel);
    image->sprite = engine::Sprite::Create(engine::Texture::Create(4, 4, {0, 0, 255, 255}));
    // Has the same file name as the save before it, which may still be encoding. The order of the
    // calls must decide which picture stays, not the order in which the encoders finish.
    std::string second = game::PhotoSaver::SavePhoto(image, nullptr);
    ASSERT_EQ(first, second);
    // Takes away the scene, and with it the toast panel handed to the first save, while the work
    // may still be running.
    engine->Scenes().Load("Main");
    Frames(2);
    ASSERT_TRUE(WaitForPendingWork());
    Frames(1);
    auto saved = engine::Texture::Decode(*engine::Files::ReadAll(second));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 4);
}

TEST_F(LevelResultTest, ADownloadThatFailedLeavesNoPictureAndASaveOnlyLogs) {
    game::JigsawAdMgr::Instance();
    OpenLevel(0, 3);
    // A photo the content server does not have.
    JigsawData::Instance().CurIconId = 150;
    ShowResult();
    Settle();
    EXPECT_FALSE(Result()->icon->sprite);
    // The win is settled even though its picture is missing.
    EXPECT_EQ(JigsawData::Instance().LevelId, 1);
    engine::LogCapture log;
    // An empty path is how a save reports that there was nothing to write; it shows no toast and
    // leaves no file.
    EXPECT_TRUE(Result()->SavePhoto().empty());
    EXPECT_TRUE(log.Contains("No sprite to save!"));
    EXPECT_FALSE(Active("UI/TipPanel"));
    EXPECT_TRUE(SavedPhotos().empty());
}

}  // namespace level_result_panel_test
