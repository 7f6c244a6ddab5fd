/*
 * Drives the panel of four photo offers through the running menu: taps go to scene paths, and the
 * results are read from the JigsawData singleton, the icons and the calls recorded for the Android
 * activity. Slots 1 and 2 offer normal photos, which start free; slots 3 and 4 offer advertisement
 * photos, which wait for a reward. Several tests first narrow the lists of locked photos, so that
 * a random draw has a known outcome, and then open the menu and tap play. The last test puts its
 * own content server in place of the usual one, so that a picture can arrive after its slot has
 * moved on.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <set>
#include <thread>

#include "PictureFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageRouter.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Panel/MainPanelPaths.h"
#include "game/Panel/SelectWomanPanel.h"
#include "game/Panel/SelectWomanPanelPaths.h"

using game::JigsawData;
using Record = engine::RecordingActivity::Record;

// Its own namespace, since the suites are compiled several to a unit.
namespace select_woman_panel_test {
namespace {
const std::string kPanel = game::SelectWomanPanelPaths::kPanel;
const std::string kOffer = kPanel + "/Card/Offer";
std::string PlayBtn(int slot) { return game::SelectWomanPanelPaths::OfferPlayBtn(slot); }
std::string RerollBtn(int slot) { return kOffer + std::to_string(slot) + "/RerollBtn"; }
std::string Icon(int slot) { return kOffer + std::to_string(slot) + "/Frame/Icon"; }
// Reads the singleton anew at each call, so it stays right after ResetInstance. A slot other than
// 1, 2 or 3 is taken as 4.
int Offer(int slot) {
    const JigsawData& d = JigsawData::Instance();
    return slot == 1 ? d.RoleID1 : slot == 2 ? d.RoleID2 : slot == 3 ? d.RoleID3 : d.RoleID4;
}
// The photo type a slot draws from, 0 for normal and 1 for advertisement photos, the same numbers
// PhotoType holds once a level starts.
int Kind(int slot) { return slot <= 2 ? 0 : 1; }
constexpr int kIconSide = game::SelectWomanPanel::kIconSide;

// A content server whose photo answers wait until the test lets each path through, so that the
// order in which pictures arrive is the test's choice.
class GatedServer {
public:
    // Normal photos wait; the others are served at once. picture gives a photo number's body.
    explicit GatedServer(std::function<std::string(int)> picture) : picture_(std::move(picture)) {
        // Runs on the server's own threads, so the shared state is touched under mutex_. For
        // "/photos/5.jpg" the first group is "photos" and the second "5", and picture_(5) makes
        // the body.
        server_.Get(R"(/(photos|adphotos)/(\d+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.matches[1] == "photos") {
                std::unique_lock lock(mutex_);
                // Counted and announced before the wait, so that AwaitRequests can see a request
                // that is still held.
                ++waiting_[req.path];
                changed_.notify_all();
                // The wait gives up the mutex, so other requests and the test's own calls go on
                // meanwhile. A path released before its request arrives passes straight through,
                // since the condition is tested first.
                changed_.wait(lock, [&] { return open_ || released_.count(req.path); });
            }
            // Closed after each answer: a kept-alive connection would hold the server's stop.
            res.set_header("Connection", "close");
            // The body is declared a PNG even though the path ends in .jpg.
            res.set_content(picture_(std::stoi(req.matches[2])), "image/png");
        });
        // Binding first makes the port known before the thread starts. listen_after_bind blocks
        // until the server stops, hence the thread, and the constructor returns only once the
        // server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // The gate has to open before the stop: a handler still waiting for its release would keep the
    // listening thread from ending, and join would hang.
    ~GatedServer() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void OpenAll() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Lets a path through for good, both the requests held now and those still to come. Other
    // normal photos stay held.
    void Release(const std::string& path) {
        std::lock_guard lock(mutex_);
        released_.insert(path);
        changed_.notify_all();
    }
    // Blocks until that many requests of the path are held (or let through).
    bool AwaitRequests(const std::string& path, int count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // False when the limit passes first. Asking for a path not yet requested just adds it to
        // the map with a count of 0.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return waiting_[path] >= count; });
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::function<std::string(int)> picture_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Requests received so far by path. Letting one through does not lower its count.
    std::map<std::string, int> waiting_;
    std::set<std::string> released_;
    bool open_ = false;
};
}  // namespace

class SelectWomanPanelTest : public PictureTest {
protected:
    void SetUp() override { ServeAllPhotos(); }
    // A slot's reroll button disappears once used, so its visibility tells whether the reroll is
    // still to be had.
    bool RerollShown(int slot) const { return Active(RerollBtn(slot)); }
};

TEST_F(SelectWomanPanelTest, FirstShowDrawsFourOffersShowsTheirPicturesAndRefreshesTheBanner) {
    OpenMenu();
    // Forgets the calls made while the menu opened, so that the exact list checked below holds
    // just those of the panel.
    activity->Clear();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    Settle();
    ASSERT_TRUE(Active(kPanel));
    const JigsawData& data = JigsawData::Instance();
    EXPECT_TRUE(data.isRandomPhoto);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_GE(Offer(slot), 0);
        // The offers index catalogues of 200 normal and 100 advertisement photos.
        EXPECT_LT(Offer(slot), slot <= 2 ? 200 : 100);
        EXPECT_TRUE(RerollShown(slot));
        // Pictures arrive some frames after the offers are drawn, so each is waited for before the
        // icon is compared.
        WaitForPicture(Kind(slot), Offer(slot), kIconSide);
        EXPECT_EQ(ShownPhoto(Icon(slot)), Offer(slot));
    }
    // Opening closes the small banner and then opens it again, in that order; closing the panel
    // adds one more close.
    EXPECT_EQ(activity->Calls(), (std::vector<Record>{{"CloseMinAd", {}}, {"OpenMinAd", {}}}));
    Run("tap " + kPanel + "/Card/CloseBtn");
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(activity->Calls().back(), (Record{"CloseMinAd", {}}));
}

TEST_F(SelectWomanPanelTest, OffersShowThumbnailsAtTheirIconsSizeNotTheFullPhotos) {
    auto& data = JigsawData::Instance();
    LockOnly(data.RoleDatas, {3});
    LockOnly(data.AdRoleDatas, {4});
    // Pictures of two different sizes, 1000 and 500, must both end up on the icons at kIconSide by
    // kIconSide.
    content->Put("/photos/3.jpg", TestPicture(1000));
    content->Put("/adphotos/4.jpg", TestPicture(500));
    OpenMenu();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    Settle();
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        engine::Image* icon = ImageAt(Icon(slot));
        ASSERT_TRUE(icon && icon->sprite);
        EXPECT_EQ(icon->sprite->GetTexture()->Width(), kIconSide);
        EXPECT_EQ(icon->sprite->GetTexture()->Height(), kIconSide);
    }
    // The cache of full photos is still empty, so the thumbnails were made without going through
    // it.
    EXPECT_EQ(game::JigsawTextureLoader::Instance()->SpriteCache().Count(), 0u) << "a full photo was decoded";
}

TEST_F(SelectWomanPanelTest, OffersAndUsedRerollsSurviveClosingASceneChangeAndARestart) {
    auto& data = JigsawData::Instance();
    // With a single photo locked in each list the draw is certain: 42 for the free slots, 13 for
    // the other two.
    LockOnly(data.RoleDatas, {42});
    LockOnly(data.AdRoleDatas, {13});
    OpenMenu();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    EXPECT_EQ(Offer(1), 42);
    EXPECT_EQ(Offer(2), 42);  // both free offers may be the same photo
    EXPECT_EQ(Offer(3), 13);
    EXPECT_EQ(Offer(4), 13);

    // The locked lists are rebuilt at each show; the offers are not.
    Run("tap " + kPanel + "/Card/CloseBtn");
    LockOnly(data.RoleDatas, {7});
    LockOnly(data.AdRoleDatas, {});  // all won: the whole catalogue is drawn from
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    EXPECT_EQ(Offer(1), 42);
    EXPECT_EQ(Offer(3), 13);
    Run("tap " + RerollBtn(1));
    Run("tap " + RerollBtn(3));
    // The reroll draws from the list as it is now, where 7 is the one photo still locked.
    EXPECT_EQ(Offer(1), 7);
    EXPECT_GE(Offer(3), 0);
    EXPECT_LT(Offer(3), 100);
    EXPECT_FALSE(RerollShown(1));
    EXPECT_FALSE(RerollShown(3));
    // Goes to the driver directly, because here a failing command is the expected result.
    EXPECT_NE(driver->Execute("tap " + RerollBtn(1)).code, 0) << "a used reroll cannot be pressed again";
    // This came from the whole catalogue and cannot be foretold, so it is kept to compare with
    // after the reloads.
    const int third = Offer(3);
    Run("tap " + kPanel + "/Card/CloseBtn");
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    EXPECT_FALSE(RerollShown(1));
    EXPECT_TRUE(RerollShown(2));

    for (const char* how : {"scene change", "restart"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "restart") {
            // Saved first, so that the instance made after the reset can load the offers. From
            // here on they are read through Instance() again and not through the reference taken
            // at the start.
            data.SaveData();
            JigsawData::ResetInstance();
        }
        engine->Scenes().Load("Main");
        Frames(2);
        Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
        EXPECT_TRUE(JigsawData::Instance().isRandomPhoto);
        EXPECT_EQ(Offer(1), 7);
        EXPECT_EQ(Offer(2), 42);
        EXPECT_EQ(Offer(3), third);
        EXPECT_EQ(Offer(4), 13);
    }
}

TEST_F(SelectWomanPanelTest, AFreeOfferStartsItsLevelAndTheNextShowDrawsAFreshSet) {
    auto& data = JigsawData::Instance();
    LockOnly(data.RoleDatas, {5, 6});
    OpenMenu();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    Run("tap " + RerollBtn(2));
    // The reroll may give 5 or 6, so the number is noted before the tap that leaves the menu.
    const int second = Offer(2);
    Run("tap " + PlayBtn(2));
    Frames(2);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(data.CurIconId, second);
    EXPECT_EQ(data.PhotoType, 0);
    // Starting a level clears the flag, and that is what makes the next show draw new offers
    // instead of keeping these.
    EXPECT_FALSE(data.isRandomPhoto);

    // Leaves 99 as the one locked normal photo, so both free slots must draw it if the set is
    // really fresh.
    data.RoleDatas[5].Unlocked = data.RoleDatas[6].Unlocked = true;
    data.RoleDatas[99].Unlocked = false;
    engine->Scenes().Load("Main");
    Frames(2);
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    EXPECT_TRUE(data.isRandomPhoto);
    EXPECT_EQ(Offer(1), 99);
    EXPECT_EQ(Offer(2), 99);
    // A fresh set brings the rerolls back, slot 2's included, which was used above.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(RerollShown(slot)) << slot;
}

TEST_F(SelectWomanPanelTest, AnAdvertisementOfferStartsOnlyWhenTheRewardIsEarned) {
    auto& data = JigsawData::Instance();
    OpenMenu();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    // A copy of the whole data, to show that a refused reward changes nothing in it.
    const JigsawData before = data;
    struct Case {
        int slot;
        // The earned reward comes last because it leaves the menu scene, and the cases before it
        // need the panel still open.
        const char* answer;
    } cases[] = {{3, "false"}, {4, "false"}, {4, "true"}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.answer);
        activity->Clear();
        Run("tap " + PlayBtn(c.slot));
        EXPECT_EQ(activity->Count("OpenRewardAd"), 1);
        Frames(3);
        EXPECT_EQ(Scene(), "Main") << "nothing starts before the answer";
        // Delivers the advertisement's answer as a message to the named object, the way the Java
        // side sends it.
        engine::SendMessage("JigsawAdMgr", "Callback", c.answer);
        Frames(2);
        if (std::string(c.answer) == "false") {
            EXPECT_EQ(Scene(), "Main");
            EXPECT_TRUE(Active(kPanel));
            EXPECT_EQ(data, before);
        }
    }
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(data.CurIconId, before.RoleID4);
    EXPECT_EQ(data.PhotoType, 1);
    EXPECT_FALSE(data.isRandomPhoto);
}

TEST_F(SelectWomanPanelTest, OffAndroidAnAdvertisementOfferStartsAtOnce) {
    // Without an activity there is no advertisement to wait for, so the tap alone has to start the
    // level.
    engine::JavaBridge::SetActivity(nullptr);
    OpenMenu();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    const int third = Offer(3);
    Run("tap " + PlayBtn(3));
    Frames(2);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(JigsawData::Instance().CurIconId, third);
    EXPECT_EQ(JigsawData::Instance().PhotoType, 1);
}

TEST_F(SelectWomanPanelTest, ALatePictureOfANumberTheSlotNoLongerOffersIsNotShown) {
    GatedServer gated(PhotoPicture);
    // Set before the menu opens, so that the panel's downloads go to the gated server from the
    // start.
    game::ContentServer::SetBaseUrl(gated.BaseUrl());
    auto& data = JigsawData::Instance();
    LockOnly(data.RoleDatas, {5});
    OpenMenu();
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    ASSERT_EQ(Offer(1), 5);
    // Both slots offer 5 and wait for its one download, which starts once the disk has no copy.
    for (int i = 0; i < 500 && !gated.AwaitRequests("/photos/5.jpg", 1, std::chrono::milliseconds(10)); ++i) Frames(1);
    ASSERT_TRUE(gated.AwaitRequests("/photos/5.jpg", 1));
    // The picture of 5 is still on its way when slot 1 is rerolled to 9.
    Run("tap " + kPanel + "/Card/CloseBtn");
    // Slot 1's reroll can now only give 9, while slot 2 keeps its 5, since a new show does not
    // draw again.
    LockOnly(data.RoleDatas, {9});
    Run(std::string("tap ") + game::MainPanelPaths::kPlayBtn);
    Run("tap " + RerollBtn(1));
    ASSERT_EQ(Offer(1), 9);
    // Lets 9 overtake 5, whose request is older but still held.
    gated.Release("/photos/9.jpg");
    WaitForPicture(0, 9, kIconSide);
    EXPECT_EQ(ShownPhoto(Icon(1)), 9);
    gated.OpenAll();
    Settle();
    // Proves that the picture of 5 did arrive. Without this, slot 1 still showing 9 would say
    // nothing about late pictures.
    ASSERT_NE(Cached(0, 5, kIconSide), nullptr);
    EXPECT_EQ(ShownPhoto(Icon(1)), 9) << "the late picture of 5 replaced that of 9";
    EXPECT_EQ(ShownPhoto(Icon(2)), 5) << "slot 2 still offers 5";
}

}  // namespace select_woman_panel_test
