#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameFixture.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DiskCache.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"

using game::ContentServer;
using game::JigsawTextureLoader;

class JigsawTextureLoaderTest : public GameTest {
protected:
    // Frames until nothing is in flight and no routine waits, each once the IO and decode
    // threads have given their work back.
    void Settle() {
        ASSERT_TRUE(SettleFrames([this] { return engine->Routines().Count() == 0; })) << "downloads did not settle";
    }
};

TEST(PhotoUrlTest, KindsMapToTheirFolders) {
    // The content server's address is the running game's.
    engine::Engine running;
    ContentServer::SetBaseUrl("http://photos.test/");
    EXPECT_EQ(ContentServer::PhotoUrl(0, 17), "http://photos.test/photos/17.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(1, 0), "http://photos.test/adphotos/0.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(2, 29), "http://photos.test/changephotos/29.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(7, 3), "http://photos.test/photos/3.jpg");
}

TEST_F(JigsawTextureLoaderTest, LoadsOfAnAddressBeingDownloadedJoinThatDownload) {
    content->Put("/photos/3.jpg", TestPicture(24));
    std::string url = ContentServer::PhotoUrl(0, 3);
    auto* loader = JigsawTextureLoader::Instance();
    std::vector<std::shared_ptr<engine::Sprite>> got;
    int failures = 0;
    auto fail = JigsawTextureLoader::OnFailure{engine::Owner::Unowned(), [&] { ++failures; }};
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }}, fail);
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }}, fail);
    // A joined asker that is gone before the photo arrives is not called, and the others still are.
    engine::Object* gone = engine->CreateObject("Gone");
    auto capture = std::make_shared<int>(0);
    loader->Load(url, {gone, [&got, capture](auto s) { got.push_back(s); }});
    gone->Destroy();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(loader->Downloading(), 1u);
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->GetTexture()->Width(), 24);
    EXPECT_EQ(got[0]->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(loader->Cached(url), got[0]);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
    EXPECT_EQ(loader->Downloading(), 0u);

    std::shared_ptr<engine::Sprite> now;
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { now = s; }});
    EXPECT_EQ(now, got[0]);  // before Load returned
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
}

TEST_F(JigsawTextureLoaderTest, NotFoundLogsTheAddressOnceFailsEveryAskerAndIsTriedAgainLater) {
    std::string url = ContentServer::PhotoUrl(1, 42);
    auto* loader = JigsawTextureLoader::Instance();
    int calls = 0, failures = 0;
    {
        engine::LogCapture log;
        for (int i = 0; i < 2; ++i)
            loader->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }}, {engine::Owner::Unowned(), [&] { ++failures; }});
        Settle();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(url + " could not be downloaded: HTTP/1.1 404 Not Found"), 1);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 1);
    content->Put("/adphotos/42.jpg", TestPicture());
    loader->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }}, {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 2);
}

TEST_F(JigsawTextureLoaderTest, UndecodableDataDeliversNothingAndTheLogNamesTheAddress) {
    content->Put("/photos/5.jpg", "this is not a picture");
    std::string url = ContentServer::PhotoUrl(0, 5);
    int calls = 0, failures = 0;
    engine::LogCapture log;
    JigsawTextureLoader::Instance()->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }},
                                          {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(JigsawTextureLoader::Instance()->SpriteCache().Count(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(url), 1);
}

TEST_F(JigsawTextureLoaderTest, APhotoArrivingAfterItsAskerIsGoneIsCachedButDeliveredToNobody) {
    content->Put("/photos/8.jpg", TestPicture());
    std::string url = ContentServer::PhotoUrl(0, 8);
    // A detached object, destroyed at once, so the asker is gone before the photo can arrive.
    auto panel = engine->CreateTemplate("Panel");
    auto capture = std::make_shared<int>(0);
    int calls = 0;
    JigsawTextureLoader::Instance()->Load(url, {panel.get(), [&calls, capture](auto) { ++calls; }});
    panel.reset();
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(JigsawTextureLoader::Instance()->Cached(url), nullptr);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
}

namespace {
// The two ways to ask for a picture, so that each case holds for both.
struct Path {
    const char* name;
    int maxSide;  // 0: full size
    void Load(const std::string& url, JigsawTextureLoader::OnSuccess ok,
              JigsawTextureLoader::OnFailure fail = {}) const {
        auto* loader = JigsawTextureLoader::Instance();
        if (maxSide > 0) {
            loader->LoadThumbnail(url, maxSide, std::move(ok), std::move(fail));
        } else {
            loader->Load(url, std::move(ok), std::move(fail));
        }
    }
    std::shared_ptr<engine::Sprite> Cached(const std::string& url) const {
        auto* loader = JigsawTextureLoader::Instance();
        return maxSide > 0 ? loader->CachedThumbnail(url, maxSide) : loader->Cached(url);
    }
};
constexpr Path kPaths[] = {{"full size", 0}, {"thumbnail", 10}};
}  // namespace

TEST_F(JigsawTextureLoaderTest, BothPathsKeepTheContinuationContract) {
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        Restart();
        content->Put("/photos/" + std::to_string(path.maxSide) + ".jpg", TestPicture(40));
        std::string url = ContentServer::PhotoUrl(0, path.maxSide), missing = ContentServer::PhotoUrl(0, 404);
        std::vector<std::shared_ptr<engine::Sprite>> got;
        int failures = 0;
        auto ok = [&] {
            return JigsawTextureLoader::OnSuccess{engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }};
        };
        auto fail = [&] { return JigsawTextureLoader::OnFailure{engine::Owner::Unowned(), [&] { ++failures; }}; };
        // A miss answers on a later frame, once, with the picture at its size.
        path.Load(url, ok(), fail());
        EXPECT_TRUE(got.empty());
        Settle();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->GetTexture()->Width(), path.maxSide > 0 ? path.maxSide : 40);
        EXPECT_EQ(path.Cached(url), got[0]);
        // A hit answers before the call returns, with the same sprite.
        path.Load(url, ok(), fail());
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1], got[0]);
        // A failure calls the failure alone; an owner gone before the answer hears nothing.
        path.Load(missing, ok(), fail());
        engine::Object* gone = engine->CreateObject("Gone");
        path.Load(missing, {gone, [&](auto s) { got.push_back(s); }}, {gone, [&] { ++failures; }});
        gone->Destroy();
        Settle();
        EXPECT_EQ(got.size(), 2u);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(content->Requests("/photos/" + std::to_string(path.maxSide) + ".jpg"), 1);
    }
}

TEST_F(JigsawTextureLoaderTest, AThumbnailIsItsOwnEntryAndComesFromTheDownloadedFile) {
    content->Put("/photos/2.jpg", TestPicture(60));
    std::string url = ContentServer::PhotoUrl(0, 2);
    auto* loader = JigsawTextureLoader::Instance();
    std::shared_ptr<engine::Sprite> full, small;
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { full = s; }});
    Settle();
    loader->LoadThumbnail(url, 20, {engine::Owner::Unowned(), [&](auto s) { small = s; }});
    EXPECT_FALSE(small) << "a thumbnail is not the full photo";
    Settle();
    ASSERT_TRUE(full && small);
    EXPECT_EQ(full->GetTexture()->Width(), 60);
    EXPECT_EQ(small->GetTexture()->Width(), 20);
    EXPECT_EQ(small->GetTexture()->Height(), 20);
    EXPECT_EQ(small->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(content->Requests("/photos/2.jpg"), 1);
    EXPECT_EQ(loader->ThumbnailCache().Count(), 1u);
    EXPECT_EQ(loader->SpriteCache().Count(), 1u);
}

TEST_F(JigsawTextureLoaderTest, AnEvictedPhotoComesBackFromTheDiskNotTheServer) {
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        Restart();
        auto* loader = JigsawTextureLoader::Instance();
        // Room for one 16 x 16 picture that nobody shows.
        loader->SpriteCache().SetBudget(1024);
        loader->ThumbnailCache().SetBudget(10 * 10 * 4);
        std::string served = path.maxSide > 0 ? "/adphotos/" : "/photos/";
        for (int i = 0; i < 3; ++i) content->Put(served + std::to_string(i) + ".jpg", TestPicture(16));
        auto url = [&](int i) { return ContentServer::PhotoUrl(path.maxSide > 0 ? 1 : 0, i); };
        for (int i = 0; i < 3; ++i) {
            path.Load(url(i), {engine::Owner::Unowned(), [](auto) {}});
            Settle();
        }
        EXPECT_FALSE(path.Cached(url(0))) << "the least recently used photo stayed";
        EXPECT_FALSE(path.Cached(url(1)));
        EXPECT_TRUE(path.Cached(url(2)));
        std::shared_ptr<engine::Sprite> back;
        path.Load(url(0), {engine::Owner::Unowned(), [&](auto s) { back = s; }});
        Settle();
        ASSERT_TRUE(back);
        std::string picture = TestPicture(16);
        auto expected = engine::Texture::DecodeScaled(std::vector<std::uint8_t>(picture.begin(), picture.end()),
                                                      path.maxSide > 0 ? 10 : 16);
        // A thumbnail comes back as it was stored, a JPEG of its own size.
        if (path.maxSide > 0) expected = engine::Texture::Decode(expected->EncodeJpeg(JigsawTextureLoader::kThumbnailQuality));
        EXPECT_EQ(back->GetTexture()->Pixels(), expected->Pixels());
        EXPECT_EQ(content->Requests(served + "0.jpg"), 1);
        // A new run finds the files too.
        Restart();
        std::shared_ptr<engine::Sprite> again;
        path.Load(url(1), {engine::Owner::Unowned(), [&](auto s) { again = s; }});
        Settle();
        EXPECT_TRUE(again);
        EXPECT_EQ(content->Requests(served + "1.jpg"), 1);
    }
}

namespace {
// The bytes a disk cache file holds after its header (its key and its length, a line each).
std::vector<std::uint8_t> StoredBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string key, length;
    std::getline(in, key);
    std::getline(in, length);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// A thumbnail made once lies on the disk at its own size; a later run shows it without reading the
// photo again, from the disk or the server, while another size is made from the photo.
TEST_F(JigsawTextureLoaderTest, AThumbnailIsKeptOnTheDiskAtItsSizeAndComesBackWithoutThePhoto) {
    content->Put("/photos/3.jpg", TestPicture(64));
    const std::string url = ContentServer::PhotoUrl(0, 3);
    JigsawTextureLoader::Instance()->LoadThumbnail(url, 16, {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    const engine::DiskCache disk = JigsawTextureLoader::Instance()->Disk();
    const std::string thumbnail = disk.PathFor(JigsawTextureLoader::ThumbnailKey(url, 16));
    auto stored = engine::Texture::Decode(StoredBytes(thumbnail));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Width(), 16);
    EXPECT_EQ(stored->Height(), 16);

    Restart();
    std::filesystem::remove(disk.PathFor(url));
    std::shared_ptr<engine::Sprite> small, larger;
    auto* loader = JigsawTextureLoader::Instance();
    loader->LoadThumbnail(url, 16, {engine::Owner::Unowned(), [&](auto s) { small = s; }});
    Settle();
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetTexture()->Pixels(), stored->Pixels());
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
    loader->LoadThumbnail(url, 32, {engine::Owner::Unowned(), [&](auto s) { larger = s; }});
    Settle();
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->GetTexture()->Width(), 32);
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 2) << "another size comes from the photo";
}

TEST_F(JigsawTextureLoaderTest, AStoredThumbnailThatNoLongerDecodesIsMadeAgainFromThePhoto) {
    content->Put("/photos/4.jpg", TestPicture(64));
    const std::string url = ContentServer::PhotoUrl(0, 4);
    JigsawTextureLoader::Instance()->LoadThumbnail(url, 16, {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    const std::string key = JigsawTextureLoader::ThumbnailKey(url, 16);
    const std::string thumbnail = JigsawTextureLoader::Instance()->Disk().PathFor(key);
    std::ofstream(thumbnail, std::ios::binary | std::ios::trunc) << key << "\n4\njunk";
    Restart();
    engine::LogCapture log;
    std::shared_ptr<engine::Sprite> got;
    JigsawTextureLoader::Instance()->LoadThumbnail(url, 16, {engine::Owner::Unowned(), [&](auto s) { got = s; }});
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetTexture()->Width(), 16);
    EXPECT_TRUE(log.Contains("the thumbnail of " + url));
    EXPECT_EQ(content->Requests("/photos/4.jpg"), 1) << "the photo came from the disk";
    auto remade = engine::Texture::Decode(StoredBytes(thumbnail));
    ASSERT_TRUE(remade) << "the thumbnail is stored again";
    EXPECT_EQ(remade->Width(), 16);
}

TEST_F(JigsawTextureLoaderTest, AShownPhotoStaysWhateverTheBudget) {
    auto* loader = JigsawTextureLoader::Instance();
    loader->SpriteCache().SetBudget(0);
    for (int i = 0; i < 3; ++i) content->Put("/photos/" + std::to_string(i) + ".jpg", TestPicture(16));
    std::shared_ptr<engine::Sprite> shown;
    loader->Load(ContentServer::PhotoUrl(0, 0), {engine::Owner::Unowned(), [&](auto s) { shown = s; }});
    for (int i = 1; i < 3; ++i) loader->Load(ContentServer::PhotoUrl(0, i), {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    loader->SpriteCache().Trim();
    EXPECT_EQ(loader->Cached(ContentServer::PhotoUrl(0, 0)), shown);
    EXPECT_EQ(loader->SpriteCache().Count(), 2u) << "one shown and the most recent";
}

TEST_F(JigsawTextureLoaderTest, AStoredFileThatNoLongerDecodesIsDownloadedAgain) {
    content->Put("/photos/6.jpg", TestPicture(16));
    std::string url = ContentServer::PhotoUrl(0, 6);
    auto* loader = JigsawTextureLoader::Instance();
    loader->Load(url, {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    std::string stored = loader->Disk().PathFor(url);
    ASSERT_TRUE(std::filesystem::exists(stored));
    std::ofstream(stored, std::ios::binary | std::ios::trunc) << url << "\n4\njunk";
    Restart();
    std::shared_ptr<engine::Sprite> got;
    JigsawTextureLoader::Instance()->Load(url, {engine::Owner::Unowned(), [&](auto s) { got = s; }});
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetTexture()->Width(), 16);
    EXPECT_EQ(content->Requests("/photos/6.jpg"), 2);
}

TEST_F(JigsawTextureLoaderTest, ASpecialFileWhereAPhotoIsStoredIsLoggedAndThePhotoIsDownloaded) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& path) { fs::create_directories(fs::path(path) / "inside"); }},
        {"a link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a FIFO nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a sparse file of 2 GiB",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << path << "\n2147483648\n";
             fs::resize_file(path, std::uintmax_t(2) << 30);
         }},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Restart();
        std::string served = "/photos/" + std::to_string(i) + ".jpg";
        content->Put(served, TestPicture(16));
        std::string url = ContentServer::PhotoUrl(0, i);
        auto* loader = JigsawTextureLoader::Instance();
        std::string stored = loader->Disk().PathFor(url);
        fs::create_directories(loader->Disk().Folder());
        c.make(stored);
        engine::LogCapture log;
        std::shared_ptr<engine::Sprite> got;
        loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got = s; }});
        Settle();
        if (fs::is_fifo(fs::symlink_status(stored))) {
            // Still there, so the photo's file never replaced it. A writer that does not wait opens
            // only while a reader waits, and lets that reader go, so that the test ends either way.
            int writer = ::open(stored.c_str(), O_WRONLY | O_NONBLOCK);
            EXPECT_LT(writer, 0) << "a worker still waits on the FIFO";
            if (writer >= 0) ::close(writer);
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->GetTexture()->Width(), 16);
        EXPECT_EQ(content->Requests(served), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(stored));
    }
}

TEST_F(JigsawTextureLoaderTest, APhotoRedirectedToAnotherServerFailsAndIsNotKept) {
    FakeContentServer elsewhere;
    elsewhere.Put("/photos/9.jpg", TestPicture(16));
    content->Redirect("/photos/9.jpg", elsewhere.BaseUrl() + "/photos/9.jpg");
    content->Redirect("/photos/10.jpg", "/moved/10.jpg");
    content->Put("/moved/10.jpg", TestPicture(12));
    std::string away = ContentServer::PhotoUrl(0, 9), moved = ContentServer::PhotoUrl(0, 10);
    auto* loader = JigsawTextureLoader::Instance();
    std::map<std::string, std::shared_ptr<engine::Sprite>> got;
    int failures = 0;
    engine::LogCapture log;
    for (const std::string& url : {away, moved})
        loader->Load(url, {engine::Owner::Unowned(), [&got, url](auto s) { got[url] = s; }},
                     {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(got.count(away));
    EXPECT_EQ(elsewhere.Requests("/photos/9.jpg"), 0);
    EXPECT_FALSE(loader->Cached(away));
    EXPECT_FALSE(std::filesystem::exists(loader->Disk().PathFor(away)));
    EXPECT_EQ(log.Count(away + " could not be downloaded: a redirect to another server was refused: " +
                        elsewhere.BaseUrl() + "/photos/9.jpg"),
              1);
    // On the same server the redirect is followed, and the photo kept under the address asked for.
    ASSERT_TRUE(got[moved]);
    EXPECT_EQ(got[moved]->GetTexture()->Width(), 12);
    EXPECT_EQ(content->Requests("/moved/10.jpg"), 1);
    EXPECT_TRUE(std::filesystem::exists(loader->Disk().PathFor(moved)));
}
