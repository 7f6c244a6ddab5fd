#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/Effects/RewardFx.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/AlbumItem.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"
#include "game/Panel/PhotoPanel/PhotoPanelPaths.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanelPaths.h"

namespace {
const std::string kAll = "UI/PhotoPanel/Views/AllView/Scroll/Content/";
const std::string kLiked = "UI/PhotoPanel/Views/LikeView/Scroll/Content/";
const std::string kSort = "UI/PhotoPanel/Views/AllView/SortBar/";

// A panel that notes the arguments it is shown with.
class NotingPanel : public engine::Cloneable<NotingPanel, game::UIPanel> {
public:
    void Show(const std::any& arg) override {
        shown.push_back(ArgText(arg));
        UIPanel::Show(arg);
    }
    std::vector<std::string> shown;
};
}  // namespace

// The album of a player whose wins the test writes into the record before the menu opens.
class PhotoPanelTest : public MenuTest {
protected:
    PhotoPanelTest() { checkInTaken = true; }
    static void Win(int photoType, int photoId, int level) {
        game::RoleData& entry = Data().Catalogue(photoType)[std::size_t(photoId)];
        entry.Unlocked = true;
        entry.Index = level;
    }
    void OpenAlbum() {
        Tap("UI/TabBar/AlbumTab");
        Settle();
    }
    game::PhotoPanel& Album() const { return *Hub().PhotoPanel; }
    // The photo addresses of the visible tiles of a view, in display order, without the server.
    static std::vector<std::string> Shown(const std::vector<game::AlbumItem*>& items) {
        std::vector<std::string> paths;
        const std::size_t base = game::ContentServer::BaseUrl().size();
        for (const game::AlbumItem* item : items)
            if (item->GetObject().ActiveSelf()) paths.push_back(item->PhotoUrl().substr(base));
        return paths;
    }
    // The tile shows exactly the cached picture of its own entry.
    bool ShowsItsOwnPicture(const game::AlbumItem& item) const {
        auto own = Cached(item.roleData->PhotoType, item.roleData->RoleID, item.ThumbnailSide());
        return own && item.icon->sprite == own && item.icon->GetObject().ActiveSelf();
    }
    std::vector<std::string> Marks() const {
        std::vector<std::string> shown;
        for (const char* mark : {"NumberBtn/Up", "NumberBtn/Down", "TimeBtn/Up", "TimeBtn/Down"})
            if (Active(kSort + mark)) shown.push_back(mark);
        return shown;
    }
};

TEST_F(PhotoPanelTest, ANewPlayerSeesThreeEmptyViews) {
    OpenMenu();
    OpenAlbum();
    EXPECT_TRUE(Shown(Album().allItems).empty());
    EXPECT_TRUE(Active("UI/PhotoPanel/Views/AllView/Empty"));
    Tap(game::PhotoPanelPaths::kLikeTab);
    EXPECT_TRUE(Active("UI/PhotoPanel/Views/LikeView/Empty"));
    EXPECT_FALSE(Active("UI/PhotoPanel/Views/AllView"));
    Tap(game::PhotoPanelPaths::kDateTab);
    EXPECT_TRUE(Active("UI/PhotoPanel/Views/DateView/Empty"));
    EXPECT_FALSE(Active("UI/PhotoPanel/Views/DateView/Tiles/Date0"));
    EXPECT_FALSE(Active("UI/PhotoPanel/Views/DateView/Tiles/Date1"));
}

TEST_F(PhotoPanelTest, TilesListTheCataloguesInOrderWithTheirLevelsAndTheSortButtonsReverseIt) {
    ServeAllPhotos();
    // Level numbers out of catalogue order: they are shown, never sorted by.
    Win(0, 12, 1);
    Win(2, 2, 5);
    Win(1, 5, 2);
    Win(0, 3, 4);
    const std::vector<std::string> inOrder{"/photos/3.jpg", "/photos/12.jpg", "/adphotos/5.jpg", "/changephotos/2.jpg"};
    const std::vector<std::string> reversed(inOrder.rbegin(), inOrder.rend());
    struct Case {
        std::vector<const char*> presses;
        const std::vector<std::string>& order;
        std::vector<std::string> marks;
    } cases[] = {
        {{}, inOrder, {"NumberBtn/Down", "TimeBtn/Down"}},
        {{"NumberBtn"}, reversed, {"NumberBtn/Up", "TimeBtn/Down"}},
        {{"TimeBtn"}, reversed, {"NumberBtn/Down", "TimeBtn/Up"}},
        // The time button sets the order to its own state, reversed once more: no change.
        {{"NumberBtn", "TimeBtn"}, reversed, {"NumberBtn/Up", "TimeBtn/Up"}},
        {{"NumberBtn", "NumberBtn"}, inOrder, {"NumberBtn/Down", "TimeBtn/Down"}},
        {{"TimeBtn", "NumberBtn"}, inOrder, {"NumberBtn/Down", "TimeBtn/Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.size() ? c.presses[0] + std::string(c.presses.size() > 1 ? "+" : "") : "none");
        OpenMenu();  // a new menu starts with the catalogue order
        OpenAlbum();
        for (const char* press : c.presses) Tap(kSort + press);
        Settle();
        EXPECT_EQ(Shown(Album().allItems), c.order);
        EXPECT_EQ(Marks(), c.marks);
        for (game::AlbumItem* item : Album().allItems) {
            EXPECT_TRUE(ShowsItsOwnPicture(*item)) << item->PhotoUrl();
            EXPECT_EQ(item->idText->text, std::to_string(item->roleData->Index));
        }
    }
    EXPECT_EQ(Album().allItems.size(), 4u) << "tiles are reused, not made again";
    // The last case lists the catalogue order, whatever the levels say.
    EXPECT_EQ(TextOf(kAll + "Item0/Level"), "4");
    EXPECT_EQ(TextOf(kAll + "Item1/Level"), "1");
    EXPECT_EQ(TextOf(kAll + "Item3/Level"), "5");
}

TEST_F(PhotoPanelTest, EveryVisitToTheAlbumShowsTheRecordAsItIsThen) {
    ServeAllPhotos();
    Win(0, 7, 2);
    OpenMenu();
    OpenAlbum();
    EXPECT_EQ(TextOf(kAll + "Item0/Level"), "2");
    // Won again on level 9, and a second photo won.
    Win(0, 7, 9);
    Win(1, 0, 10);
    Tap("UI/TabBar/HomeTab");
    OpenAlbum();
    EXPECT_EQ(Shown(Album().allItems), (std::vector<std::string>{"/photos/7.jpg", "/adphotos/0.jpg"}));
    EXPECT_EQ(TextOf(kAll + "Item0/Level"), "9");
    EXPECT_FALSE(Active("UI/PhotoPanel/Views/AllView/Empty"));
}

TEST_F(PhotoPanelTest, LikingInTheViewerShowsTheHeartAndTheLikedTileAndUnlikingTakesThemAway) {
    ServeAllPhotos();
    Win(0, 4, 1);
    Win(0, 9, 2);
    OpenMenu();
    OpenAlbum();
    Tap(kAll + "Item1");
    ASSERT_TRUE(Active(game::ShowPhotoPanelPaths::kPanel));
    Tap(game::ShowPhotoPanelPaths::kLikeBtn);
    EXPECT_TRUE(Data().RoleDatas[9].Unfavorite);
    EXPECT_TRUE(Active("UI/ShowPhotoPanel/LikeBtn/Heart"));
    engine::Object* heart = engine->FindByPath("UI/ShowPhotoPanel/LikeBtn/Heart");
    EXPECT_LT(heart->transform.LocalScale().x, 1) << "the heart pops in";
    Seconds(game::RewardFx::kPopSeconds);
    EXPECT_FLOAT_EQ(heart->transform.LocalScale().x, 1);
    EXPECT_TRUE(Active(kAll + "Item1/LikeBtn/Heart"));
    EXPECT_FALSE(Active(kAll + "Item0/LikeBtn/Heart"));
    EXPECT_EQ(Shown(Album().likeItems), std::vector<std::string>{"/photos/9.jpg"});
    EXPECT_FALSE(Album().likeGoisNull->ActiveSelf());

    Tap(game::ShowPhotoPanelPaths::kLikeBtn);
    EXPECT_FALSE(Data().RoleDatas[9].Unfavorite);
    EXPECT_FALSE(Active("UI/ShowPhotoPanel/LikeBtn/Heart"));
    EXPECT_FALSE(Active(kAll + "Item1/LikeBtn/Heart"));
    EXPECT_TRUE(Shown(Album().likeItems).empty());
    EXPECT_EQ(Album().likeItems.size(), 1u) << "the tile stays, hidden";
    EXPECT_TRUE(Album().likeGoisNull->ActiveSelf());

    // Liked from the reversed order, the liked view follows it at the next visit.
    Data().RoleDatas[4].Unfavorite = true;
    Data().RoleDatas[9].Unfavorite = true;
    Tap(game::ShowPhotoPanelPaths::kBackBtn);
    Tap(kSort + "NumberBtn");
    Tap("UI/TabBar/HomeTab");
    OpenAlbum();
    Tap(game::PhotoPanelPaths::kLikeTab);
    EXPECT_EQ(Shown(Album().likeItems), (std::vector<std::string>{"/photos/9.jpg", "/photos/4.jpg"}));
    EXPECT_TRUE(Active(kLiked + "Item0/LikeBtn/Heart"));
}

TEST_F(PhotoPanelTest, DateTilesFollowTheCompletedCharactersAndOpenTheirCharacter) {
    struct Case {
        int complete;
        bool first, second, note;
    } cases[] = {{0, false, false, true}, {1, true, false, false}, {2, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        for (int i = 0; i < 2; ++i) Data().RoleInfoDatas[std::size_t(i)].AllUnlocked = i < c.complete;
        OpenMenu();
        auto* viewer = engine->FindByPath("UI")->AddComponent<NotingPanel>();
        Hub().ShowRolePanel = viewer;
        OpenAlbum();
        Tap(game::PhotoPanelPaths::kDateTab);
        EXPECT_EQ(Active("UI/PhotoPanel/Views/DateView/Tiles/Date0"), c.first);
        EXPECT_EQ(Active("UI/PhotoPanel/Views/DateView/Tiles/Date1"), c.second);
        EXPECT_EQ(Active("UI/PhotoPanel/Views/DateView/Empty"), c.note);
        if (c.second) {
            Tap("UI/PhotoPanel/Views/DateView/Tiles/Date1");
            Tap("UI/PhotoPanel/Views/DateView/Tiles/Date0");
            EXPECT_EQ(viewer->shown, (std::vector<std::string>{"1", "0"}));
        }
    }
}

// A tile's picture comes at the size the tile draws it in the window, its longer side the icon's
// 296 canvas pixels at the window's scale, from photos of the content server's full 1024 pixels.
TEST_F(PhotoPanelTest, ThumbnailsComeAtTheSizeTheTilesDrawThem) {
    const auto photo = engine::Texture::Create(1024, 768, {90, 140, 200, 255})->EncodeJpeg();
    for (int i = 0; i < 4; ++i) {
        content->Put("/photos/" + std::to_string(i) + ".jpg", std::string(photo.begin(), photo.end()));
        Win(0, i, i + 1);
    }
    struct Case {
        int width, height, side;
    } cases[] = {{540, 960, 148}, {1080, 1920, 296}, {360, 640, 99}, {720, 960, 148}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine->GetService<engine::Renderer>().AttachOffscreen(c.width, c.height, engine::Renderer::OffscreenSize::Window);
        OpenMenu();
        OpenAlbum();
        for (game::AlbumItem* item : Album().allItems) {
            ASSERT_TRUE(ShowsItsOwnPicture(*item)) << item->PhotoUrl();
            EXPECT_EQ(item->ThumbnailSide(), c.side);
            const auto& texture = item->icon->sprite->GetTexture();
            EXPECT_EQ(texture->Width(), c.side);
            EXPECT_EQ(texture->Height(), c.side * 3 / 4);
        }
    }
}

// 330 photos won, every catalogue whole: the album scrolls from top to bottom and back through
// the pointer, each tile in view showing its own picture, and only the tiles near the viewport
// holding pictures.
class LongAlbumTest : public PhotoPanelTest {
protected:
    void Flick(float dy) {
        auto& events = engine->GetService<engine::EventSystem>();
        const engine::Vec2 from{540, dy > 0 ? 250.0f : 1150.0f};
        events.Inject(engine::InputEvent::Kind::PointerDown, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            events.Inject(engine::InputEvent::Kind::PointerMove, from + engine::Vec2{0, dy * (float(i) / 4)});
            Frames(1);
        }
        Frames(8);  // the finger rests: no fling
        events.Inject(engine::InputEvent::Kind::PointerUp, from + engine::Vec2{0, dy});
        Frames(1);
    }
    void CheckTilesInView() {
        Settle();
        int inView = 0, holding = 0;
        const float height = Album().allScroll->GetObject().rect.Size().y;
        for (game::AlbumItem* item : Album().allItems) {
            if (item->icon->sprite) ++holding;
            // Whatever holds a picture lies within reach of the viewport.
            if (item->icon->sprite) {
                EXPECT_TRUE(Album().allScroll->InView(item->GetObject(), 2 * game::PhotoPanel::kNearViews * height))
                    << item->PhotoUrl();
            }
            if (!Album().allScroll->InView(item->GetObject())) continue;
            ++inView;
            EXPECT_TRUE(ShowsItsOwnPicture(*item)) << item->PhotoUrl();
        }
        EXPECT_GT(inView, 0);
        // Three viewports' worth at most (the view and one each side), and then some for the lag.
        EXPECT_LT(holding, 60);
    }
};

TEST_F(LongAlbumTest, ScrollsThroughAllOfItEachTileShowingItsOwnPicture) {
    ServeAllPhotos();
    int level = 1;
    for (int type = 0; type < 3; ++type)
        for (game::RoleData& entry : Data().Catalogue(type)) {
            entry.Unlocked = true;
            entry.Index = level++;
        }
    OpenMenu();
    OpenAlbum();
    ASSERT_EQ(Shown(Album().allItems).size(), 330u);
    CheckTilesInView();
    engine::ScrollView& scroll = *Album().allScroll;
    bool reachedEnd = false;
    for (int i = 0; i < 80 && !reachedEnd; ++i) {
        Flick(900);
        CheckTilesInView();
        reachedEnd = scroll.InView(Album().allItems.back()->GetObject());
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(ShowsItsOwnPicture(*Album().allItems.back()));
    EXPECT_EQ(Album().allItems.back()->PhotoUrl(), game::ContentServer::PhotoUrl(2, 29));
    bool backAtTop = false;
    for (int i = 0; i < 80 && !backAtTop; ++i) {
        Flick(-900);
        CheckTilesInView();
        backAtTop = scroll.InView(Album().allItems.front()->GetObject());
    }
    EXPECT_TRUE(backAtTop);
    EXPECT_TRUE(ShowsItsOwnPicture(*Album().allItems.front()));
    // A jump to the end and back lets go of what it leaves and shows what it comes to.
    scroll.ScrollBy({0, 1e6f});
    CheckTilesInView();
    EXPECT_TRUE(ShowsItsOwnPicture(*Album().allItems.back()));
    scroll.ScrollBy({0, -1e6f});
    CheckTilesInView();
    EXPECT_TRUE(ShowsItsOwnPicture(*Album().allItems.front()));
}

// The wheel over a tile scrolls the album a notch's worth at a time, and the tiles it brings into
// view get their pictures.
TEST_F(PhotoPanelTest, TheWheelOverTheTilesScrollsTheAlbum) {
    ServeAllPhotos();
    for (int i = 0; i < 60; ++i) Win(0, i, i + 1);
    OpenMenu();
    OpenAlbum();
    engine::Object& content = *Album().allScroll->content;
    const float top = content.transform.Position().y;
    Run("move " + kAll + "Item4");
    Run("wheel -3");
    EXPECT_NEAR(content.transform.Position().y, top + 3 * engine::ScrollView::kWheelStep, 0.01);
    Run("wheel -100");  // past the end
    Frames(1);
    Settle();
    game::AlbumItem& last = *Album().allItems[59];
    ASSERT_TRUE(Album().allScroll->InView(last.GetObject()));
    EXPECT_TRUE(ShowsItsOwnPicture(last));
    Run("wheel 1000");
    EXPECT_NEAR(content.transform.Position().y, top, 0.01) << "back at the top, and no further";
    EXPECT_FALSE(Album().allScroll->Moving());
}

// A tile bound to another entry shows its empty frame until the new picture comes, not the photo
// it showed before.
TEST_F(PhotoPanelTest, AReusedTileShowsNothingUntilItsNewPictureArrives) {
    ServeAllPhotos();
    for (int i = 0; i < 40; ++i) Win(0, i, i + 1);
    content->Hold("/photos/39.jpg");
    OpenMenu();
    OpenAlbum();
    game::AlbumItem& first = *Album().allItems[0];
    ASSERT_TRUE(ShowsItsOwnPicture(first));
    EXPECT_EQ(content->Requests("/photos/39.jpg"), 0) << "a tile far down asks for nothing";
    Tap(kSort + "NumberBtn");
    EXPECT_EQ(first.roleData, &Data().RoleDatas[39]);
    Frames(5);
    EXPECT_FALSE(first.icon->sprite);
    EXPECT_FALSE(first.icon->GetObject().ActiveSelf());
    content->Release("/photos/39.jpg");
    WaitForPicture(0, 39, first.ThumbnailSide());
    EXPECT_TRUE(ShowsItsOwnPicture(first));
}
