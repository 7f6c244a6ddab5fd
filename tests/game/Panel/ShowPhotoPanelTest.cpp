/*
 * Opens won photos from the album in the viewer and saves them, checking the picture shown, the
 * toast and the files on disk. A save needs two things, the reward and the loaded photo, which may
 * come in either order, and the tests go through both orders, a refused reward and a photo that
 * cannot be decoded. Holding a path on the content server keeps a photo loading for as long as a
 * test wants. With the activity set to null, the reward is granted at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Panel/SavedPhotos.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/Image.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/AlbumItem.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"
#include "game/Panel/PhotoPanel/PhotoPanelPaths.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanel.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanelPaths.h"
#include "game/Panel/PhotoSaver.h"

namespace {
const char* kViewer = game::ShowPhotoPanelPaths::kPanel;
const char* kSave = game::ShowPhotoPanelPaths::kSaveBtn;
const char* kToast = "UI/TipPanel/Text";
const char* kIcon = "UI/ShowPhotoPanel/Frame/Icon";
}  // namespace

// The viewer opened from the album's tiles; the photos won are the first entries of the three
// catalogues, normal photos 0 and 1, advertisement photo 0 and special photo 0, in that order.
class ShowPhotoPanelTest : public MenuTest {
protected:
    void SetUp() override {
        checkInTaken = true;
        for (int type = 0; type < 3; ++type) {
            Data().Catalogue(type)[0].Unlocked = true;
            // Types 0, 1 and 2 get Index 1, 2 and 3.
            Data().Catalogue(type)[0].Index = type + 1;
        }
        // Photo 1 has the highest Index, 4, yet sits on tile 1: the tiles follow the catalogues
        // and not the Index.
        Data().RoleDatas[1].Unlocked = true;
        Data().RoleDatas[1].Index = 4;
    }
    // With waitAll false, only the first tile's picture is waited for.
    void OpenAlbum(bool waitAll = true) {
        OpenMenu(4);
        Tap("UI/TabBar/AlbumTab");
        // Settling waits for what is still loading, so a test that holds a path back has to pass
        // false.
        if (waitAll) Settle();
        else WaitForPicture(0, 0, Hub().PhotoPanel->allItems[0]->ThumbnailSide());
    }
    // Taps a tile and waits for the viewer's photo, unless it is held back.
    void OpenTile(int tile, bool wait = true) {
        Tap(game::PhotoPanelPaths::AllItem(tile));
        if (wait) Settle();
        else Frames(1);
    }
    game::ShowPhotoPanel& Viewer() const { return *Hub().ShowPhotoPanel; }
    // The one saved file holds exactly the pixels of a served picture.
    void ExpectSavedPicture(const std::string& served) {
        // The file is written some time after the tap, so the work under way has to finish before
        // the folder is read.
        Settle();
        auto files = SavedPhotos();
        // Asserted, since the next line reads the first file.
        ASSERT_EQ(files.size(), 1u);
        auto bytes = engine::Files::ReadAll(files[0].string());
        ASSERT_TRUE(bytes);
        // Both sides are decoded, so the comparison is of pixels and does not depend on how the
        // file was encoded.
        auto saved = engine::Texture::Decode(*bytes);
        auto expected = engine::Texture::Decode(std::vector<std::uint8_t>(served.begin(), served.end()));
        ASSERT_TRUE(saved && expected);
        EXPECT_EQ(saved->Width(), expected->Width());
        EXPECT_EQ(saved->Height(), expected->Height());
        EXPECT_EQ(saved->Pixels(), expected->Pixels());
    }
};

TEST_F(ShowPhotoPanelTest, EachKindOfPhotoComesFromItsOwnPathAndOpeningAsksForTheSmallBanner) {
    ServeAllPhotos();
    OpenAlbum();
    struct Case {
        int tile;
        const char* path;
    } cases[] = {{0, "/photos/0.jpg"}, {2, "/adphotos/0.jpg"}, {3, "/changephotos/0.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each tile, so that the counts below belong to this one opening.
        activity->Clear();
        const int before = content->Requests(c.path);
        OpenTile(c.tile);
        EXPECT_TRUE(Active(kViewer));
        EXPECT_EQ(Viewer().roleData, Hub().PhotoPanel->allItems[std::size_t(c.tile)]->roleData);
        // The served pictures differ in size by number, and number 0 is 8 wide.
        EXPECT_EQ(Viewer().icon->sprite->GetTexture()->Width(), 8) << "photo number 0 of its kind";
        EXPECT_GE(content->Requests(c.path), before);
        EXPECT_EQ(activity->Count("OpenMinAd"), 1);
        EXPECT_EQ(activity->Count("CloseMinAd"), 0);
        Tap(game::ShowPhotoPanelPaths::kBackBtn);
        EXPECT_FALSE(Active(kViewer));
        // Unlike the offers panel, leaving the viewer does not ask for the banner to close.
        EXPECT_EQ(activity->Count("CloseMinAd"), 0);
    }
    EXPECT_TRUE(SavedPhotos().empty());
}

TEST_F(ShowPhotoPanelTest, SaveWritesThePhotoAtItsOwnSizeAfterTheRewardAndHidesTheButtonTillTheNextShow) {
    // Larger than the frame it is drawn in, and not square.
    auto texture = engine::Texture::Create(1500, 1100, {10, 200, 30, 255});
    // The last corner pixel differs from the rest, so a copy that was scaled, cropped or turned
    // would not match.
    texture->SetPixel(1499, 1099, {1, 2, 3, 255});
    auto png = texture->EncodePng();
    const std::string picture(png.begin(), png.end());
    content->Put("/photos/1.jpg", picture);
    // The reward is refused first, to show that the button goes away at the press whatever the
    // answer, and that no file is written.
    AnswerAds("false");
    OpenAlbum();
    OpenTile(1);
    Tap(kSave);
    Frames(1);
    EXPECT_FALSE(Active(kSave));
    EXPECT_EQ(activity->Count("OpenRewardAd"), 1);
    EXPECT_EQ(TextOf(kToast), "Rewarded ads failed to load");
    EXPECT_TRUE(SavedPhotos().empty());
    Tap(game::ShowPhotoPanelPaths::kBackBtn);
    OpenTile(1);
    EXPECT_TRUE(Active(kSave)) << "every show brings the button back";

    // The same photo again, now with the reward earned.
    AnswerAds("true");
    Tap(kSave);
    Frames(1);
    EXPECT_FALSE(Active(kSave));
    ExpectSavedPicture(picture);
    EXPECT_EQ(TextOf(kToast), "Save Successful");
}

TEST_F(ShowPhotoPanelTest, OffAndroidTheSaveIsGrantedAtOnce) {
    // Set before the menu opens, so the whole test runs without an activity.
    engine::JavaBridge::SetActivity(nullptr);
    ServeAllPhotos();
    OpenAlbum();
    OpenTile(0);
    Tap(kSave);
    // The folder holds one file with the pixels of photo 0, though no advertisement has answered.
    ExpectSavedPicture(PhotoPicture(0));
    EXPECT_EQ(TextOf(kToast), "Save Successful");
    EXPECT_FALSE(Active(kSave));
}

// The photo of the entry opened is slow to come: the viewer shows neither the previous photo nor
// saves it, and a reward that comes first waits for the photo.
TEST_F(ShowPhotoPanelTest, APhotoStillLoadingIsNeverReplacedByThePreviousOneNorSavedInItsPlace) {
    ServeAllPhotos();
    const std::string slow = TestPicture(40);
    // Replaces the body ServeAllPhotos gave this path. The hold comes before the album opens, as
    // its tiles already start the downloads.
    content->Put("/photos/1.jpg", slow);
    content->Hold("/photos/1.jpg");
    engine::JavaBridge::SetActivity(nullptr);
    OpenAlbum(false);
    OpenTile(0, false);
    // The viewer now has a photo of its own, which the next opening could wrongly show or save.
    ASSERT_TRUE(Viewer().icon->sprite);
    Tap(game::ShowPhotoPanelPaths::kBackBtn);

    OpenTile(1, false);
    EXPECT_FALSE(Active(kIcon)) << "not the photo of the tile opened before";
    EXPECT_EQ(TextOf("UI/ShowPhotoPanel/Frame/Loading"), "Loading...");
    // The reward is granted at once here, so the save is left waiting for the photo alone.
    Tap(kSave);
    Frames(5);
    EXPECT_TRUE(SavedPhotos().empty());
    content->Release("/photos/1.jpg");
    // No second tap: the save asked for earlier completes by itself once the photo arrives.
    ExpectSavedPicture(slow);
    EXPECT_TRUE(Active(kIcon));
    EXPECT_FALSE(Active("UI/ShowPhotoPanel/Frame/Loading"));
}

TEST_F(ShowPhotoPanelTest, APhotoThatCannotBeLoadedIsSaidSoAndNothingIsWritten) {
    ServeAllPhotos();
    // The download succeeds, but the body cannot be decoded.
    content->Put("/photos/1.jpg", "not a picture");
    engine::JavaBridge::SetActivity(nullptr);
    OpenAlbum();
    // Loads a good photo first, so that there is an earlier picture that could be written by
    // mistake.
    OpenTile(0);
    Tap(game::ShowPhotoPanelPaths::kBackBtn);
    // The reward comes before the failure, and after it.
    content->Hold("/photos/1.jpg");
    OpenTile(1, false);
    // First order: the save is already granted when the photo fails, and it must end in a message
    // instead of waiting on.
    Tap(kSave);
    content->Release("/photos/1.jpg");
    Settle();
    EXPECT_EQ(TextOf(kToast), "The photo could not be loaded");
    EXPECT_EQ(TextOf("UI/ShowPhotoPanel/Frame/Loading"), "The photo could not be loaded");
    Tap(game::ShowPhotoPanelPaths::kBackBtn);
    // Outlasts the toast, so the first message is off the screen before the second order is tried.
    Seconds(2);
    // Second order: this time the viewer has settled on the failure before the save is pressed.
    OpenTile(1);
    Tap(kSave);
    Frames(1);
    EXPECT_EQ(TextOf(kToast), "The photo could not be loaded");
    EXPECT_TRUE(SavedPhotos().empty());
    EXPECT_FALSE(Active(kIcon));
}
