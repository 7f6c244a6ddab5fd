/*
 * Tests a picture cache that answers from memory, from files on the disk or from an HTTP server,
 * using a fake server that counts requests. A typical case puts a picture on the server, asks the
 * cache with a success and a failure continuation, runs frames with Settle until the work is over,
 * and checks what was delivered, kept and requested. The request counts show where an answer came
 * from. Restart replaces the engine and with it the memory cache, but the server and the stored
 * files remain, as they would for a second run of a program.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "EngineFixture.h"
#include "FakeContentServer.h"
#include "engine/assets/RemotePictureCache.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DiskCache.h"

namespace remote_picture_cache_test {

using engine::RemotePictureCache;

// Holds a cache, as a component of the scene would; the cache's fetches run as its routines.
class PictureHost : public engine::Cloneable<PictureHost> {
public:
    // A shift by 20 turns MiB into bytes, so 16 << 20 is 16777216. Full pictures, thumbnails and
    // the disk each have a limit of their own.
    RemotePictureCache pictures{{.fullBytes = std::size_t(16) << 20,
                                 .thumbnailBytes = std::size_t(32) << 20,
                                 .diskFolder = "Pictures",
                                 .diskBytes = std::uintmax_t(64) << 20,
                                 .thumbnailQuality = 90}};
};

// The server outlives each Restart, so its request counts add up over all runs within one test,
// while the engine and the host are replaced.
class RemotePictureCacheTest : public EngineTest {
protected:
    RemotePictureCacheTest() { AddHost(); }
    // The engine goes first: its HTTP connections would hold up the server's stop.
    ~RemotePictureCacheTest() override {
        // Members of this class are destroyed before those of its base, so without these resets
        // the server would be stopped while the engine still exists.
        app.reset();
        engine.reset();
    }
    // The old host goes with the old engine, so a new one is attached at once. References taken
    // from Cache() before this call must not be used after it.
    void Restart() override {
        EngineTest::Restart();
        AddHost();
    }

    // Frames until nothing is in flight and no routine waits, each once the IO and decode
    // threads have given their work back.
    void Settle() {
        // An ASSERT in a helper leaves only the helper. The calling test goes on after a failure
        // here, so it still has to check its own results.
        ASSERT_TRUE(SettleFrames([this] { return engine->Routines().Count() == 0; })) << "downloads did not settle";
    }
    // Goes through host each time, so it gives the new cache after a restart.
    RemotePictureCache& Cache() { return host->pictures; }
    std::string Url(const std::string& path) const { return content->BaseUrl() + path; }
    static std::string TestPicture(int size = 16) { return FakeContentServer::TestPicture(size); }

    std::unique_ptr<FakeContentServer> content = std::make_unique<FakeContentServer>();
    // Not owned here: the component belongs to an object of the engine, and AddHost renews the
    // pointer for each new engine.
    PictureHost* host = nullptr;

private:
    void AddHost() { host = engine->CreateObject("Pictures")->AddComponent<PictureHost>(); }
};

// Three askers of one address share one request and one decoded sprite, and the destruction of one
// asker must not disturb the other two.
TEST_F(RemotePictureCacheTest, LoadsOfAnAddressBeingDownloadedJoinThatDownload) {
    content->Put("/photos/3.jpg", TestPicture(24));
    std::string url = Url("/photos/3.jpg");
    auto& cache = Cache();
    std::vector<std::shared_ptr<engine::Sprite>> got;
    int failures = 0;
    // An unowned continuation is not tied to the life of an object, so the locals it captures by
    // reference have to outlive Settle.
    auto fail = RemotePictureCache::OnFailure{engine::Owner::Unowned(), [&] { ++failures; }};
    cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }}, fail);
    cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }}, fail);
    // A joined asker that is gone before the photo arrives is not called, and the others still are.
    engine::Object* gone = engine->CreateObject("Gone");
    // Serves as a probe: the lambda below holds a second reference, so the count returns to 1 only
    // once that continuation has been destroyed.
    auto capture = std::make_shared<int>(0);
    cache.Load(*host, url, {gone, [&got, capture](auto s) { got.push_back(s); }});
    gone->Destroy();
    // No frame has run yet, so nothing may have been delivered, although three loads are waiting
    // on one download.
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(cache.Downloading(), 1u);
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
    // The same sprite object, so the picture was decoded once and is shared.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->GetTexture()->Width(), 24);
    EXPECT_EQ(got[0]->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(cache.Cached(url), got[0]);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
    EXPECT_EQ(cache.Downloading(), 0u);

    std::shared_ptr<engine::Sprite> now;
    // There is no Settle after this load, because a picture in memory is delivered inside the
    // call.
    cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto s) { now = s; }});
    EXPECT_EQ(now, got[0]);  // before Load returned
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
}

// Two askers share the failing request: each hears of the failure, but the log names it once. The
// failure is not remembered, so a later load asks the server again.
TEST_F(RemotePictureCacheTest, NotFoundLogsTheAddressOnceFailsEveryAskerAndIsTriedAgainLater) {
    std::string url = Url("/adphotos/42.jpg");
    auto& cache = Cache();
    int calls = 0, failures = 0;
    {
        engine::LogCapture log;
        for (int i = 0; i < 2; ++i)
            cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto) { ++calls; }}, {engine::Owner::Unowned(), [&] { ++failures; }});
        Settle();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // Together with the count above, this shows that the single error is this very line.
        EXPECT_EQ(log.Count(url + " could not be downloaded: HTTP/1.1 404 Not Found"), 1);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 1);
    // With the picture now on the server, the next load raises calls to 1 and the requests to 2,
    // while failures stays at 2 from the first round.
    content->Put("/adphotos/42.jpg", TestPicture());
    cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto) { ++calls; }}, {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 2);
}

// The download itself succeeds here, and the failure comes from decoding. The asker must hear of
// it just as it does of a failed request.
TEST_F(RemotePictureCacheTest, UndecodableDataDeliversNothingAndTheLogNamesTheAddress) {
    content->Put("/photos/5.jpg", "this is not a picture");
    std::string url = Url("/photos/5.jpg");
    int calls = 0, failures = 0;
    engine::LogCapture log;
    Cache().Load(*host, url, {engine::Owner::Unowned(), [&](auto) { ++calls; }},
                                          {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 1);
    // The failed picture leaves no entry in memory that a later load could take for a hit.
    EXPECT_EQ(Cache().Full().Count(), 0u);
    // Exactly one line is wanted, and the sum leaves open whether it is an error or a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(url), 1);
}

// The only asker is gone, yet the download runs to its end, and the result is kept for whoever
// asks next.
TEST_F(RemotePictureCacheTest, APhotoArrivingAfterItsAskerIsGoneIsCachedButDeliveredToNobody) {
    content->Put("/photos/8.jpg", TestPicture());
    std::string url = Url("/photos/8.jpg");
    // A detached object, destroyed at once, so the asker is gone before the photo can arrive.
    auto panel = engine->CreateTemplate("Panel");
    auto capture = std::make_shared<int>(0);
    int calls = 0;
    Cache().Load(*host, url, {panel.get(), [&calls, capture](auto) { ++calls; }});
    panel.reset();
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(Cache().Cached(url), nullptr);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
}

// The two ways to ask for a picture, so that each case holds for both.
struct Path {
    const char* name;
    int maxSide;  // 0: full size
    // Takes the continuations by value and moves them on, so a caller that asks several times
    // needs a new pair for each call.
    void Load(PictureHost& host, const std::string& url, RemotePictureCache::OnSuccess ok,
              RemotePictureCache::OnFailure fail = {}) const {
        if (maxSide > 0) {
            host.pictures.LoadThumbnail(host, url, maxSide, std::move(ok), std::move(fail));
        } else {
            host.pictures.Load(host, url, std::move(ok), std::move(fail));
        }
    }
    // Has to choose by the same condition as Load, or a test would look for the picture in the
    // other store.
    std::shared_ptr<engine::Sprite> Cached(const PictureHost& host, const std::string& url) const {
        return maxSide > 0 ? host.pictures.CachedThumbnail(url, maxSide) : host.pictures.Cached(url);
    }
};
// Side 10 is smaller than the pictures of 16 and 40 used with this table, so the thumbnail is a
// real reduction.
constexpr Path kPaths[] = {{"full size", 0}, {"thumbnail", 10}};

TEST_F(RemotePictureCacheTest, BothPathsKeepTheContinuationContract) {
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        // Empties the memory cache for the second path. The stored files remain, which is why the
        // addresses below contain maxSide: 0.jpg for the full size and 10.jpg for the thumbnail.
        Restart();
        content->Put("/photos/" + std::to_string(path.maxSide) + ".jpg", TestPicture(40));
        std::string url = Url("/photos/" + std::to_string(path.maxSide) + ".jpg"), missing = Url("/photos/404.jpg");
        std::vector<std::shared_ptr<engine::Sprite>> got;
        int failures = 0;
        // Builds a new continuation on each call, because one that was moved into a load cannot be
        // used again.
        auto ok = [&] {
            return RemotePictureCache::OnSuccess{engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }};
        };
        auto fail = [&] { return RemotePictureCache::OnFailure{engine::Owner::Unowned(), [&] { ++failures; }}; };
        // A miss answers on a later frame, once, with the picture at its size.
        path.Load(*host, url, ok(), fail());
        EXPECT_TRUE(got.empty());
        Settle();
        ASSERT_EQ(got.size(), 1u);
        // The server's picture is 40 wide, so the full path gives 40 and the thumbnail path 10.
        EXPECT_EQ(got[0]->GetTexture()->Width(), path.maxSide > 0 ? path.maxSide : 40);
        EXPECT_EQ(path.Cached(*host, url), got[0]);
        // A hit answers before the call returns, with the same sprite.
        path.Load(*host, url, ok(), fail());
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1], got[0]);
        // A failure calls the failure alone; an owner gone before the answer hears nothing.
        path.Load(*host, missing, ok(), fail());
        // This asker joins the same missing address and is destroyed before the answer, so only
        // one of the two failure continuations may run.
        engine::Object* gone = engine->CreateObject("Gone");
        path.Load(*host, missing, {gone, [&](auto s) { got.push_back(s); }}, {gone, [&] { ++failures; }});
        gone->Destroy();
        Settle();
        EXPECT_EQ(got.size(), 2u);
        EXPECT_EQ(failures, 1);
        // Still one request, although the address was asked for twice: the second answer came from
        // memory.
        EXPECT_EQ(content->Requests("/photos/" + std::to_string(path.maxSide) + ".jpg"), 1);
    }
}

// The full picture is already in memory when the thumbnail is asked for. It must not be handed out
// in place of the small one, but its stored file saves a second request.
TEST_F(RemotePictureCacheTest, AThumbnailIsItsOwnEntryAndComesFromTheDownloadedFile) {
    content->Put("/photos/2.jpg", TestPicture(60));
    std::string url = Url("/photos/2.jpg");
    auto& cache = Cache();
    std::shared_ptr<engine::Sprite> full, small;
    cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto s) { full = s; }});
    Settle();
    cache.LoadThumbnail(*host, url, 20, {engine::Owner::Unowned(), [&](auto s) { small = s; }});
    EXPECT_FALSE(small) << "a thumbnail is not the full photo";
    Settle();
    ASSERT_TRUE(full && small);
    EXPECT_EQ(full->GetTexture()->Width(), 60);
    EXPECT_EQ(small->GetTexture()->Width(), 20);
    EXPECT_EQ(small->GetTexture()->Height(), 20);
    EXPECT_EQ(small->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(content->Requests("/photos/2.jpg"), 1);
    // Thumbnails and full pictures are counted apart, one entry in each store, so neither pushes
    // the other out.
    EXPECT_EQ(cache.Thumbnails().Count(), 1u);
    EXPECT_EQ(cache.Full().Count(), 1u);
}

TEST_F(RemotePictureCacheTest, AnEvictedPhotoComesBackFromTheDiskNotTheServer) {
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        Restart();
        auto& cache = Cache();
        // Room for one 16 x 16 picture that nobody shows.
        cache.Full().SetBudget(1024);
        // At four bytes a pixel, the 1024 above is 16 * 16 * 4, and a thumbnail of side 10 takes
        // 400, so each store holds exactly one picture.
        cache.Thumbnails().SetBudget(10 * 10 * 4);
        // The two paths use different addresses, since stored files and request counts survive
        // Restart and the first pass would otherwise answer for the second.
        std::string served = path.maxSide > 0 ? "/adphotos/" : "/photos/";
        for (int i = 0; i < 3; ++i) content->Put(served + std::to_string(i) + ".jpg", TestPicture(16));
        auto url = [&](int i) { return Url(served + std::to_string(i) + ".jpg"); };
        // Settling after each load fixes the order of use as 0, 1, 2. The callbacks drop their
        // sprites, so nothing outside the cache keeps 0 or 1 from being evicted.
        for (int i = 0; i < 3; ++i) {
            path.Load(*host, url(i), {engine::Owner::Unowned(), [](auto) {}});
            Settle();
        }
        EXPECT_FALSE(path.Cached(*host, url(0))) << "the least recently used photo stayed";
        EXPECT_FALSE(path.Cached(*host, url(1)));
        EXPECT_TRUE(path.Cached(*host, url(2)));
        std::shared_ptr<engine::Sprite> back;
        path.Load(*host, url(0), {engine::Owner::Unowned(), [&](auto s) { back = s; }});
        Settle();
        ASSERT_TRUE(back);
        std::string picture = TestPicture(16);
        // The expected pixels are made by the engine's own decoder from the same bytes, so the
        // comparison can be exact and needs no tolerance.
        auto expected = engine::Texture::DecodeScaled(std::vector<std::uint8_t>(picture.begin(), picture.end()),
                                                      path.maxSide > 0 ? 10 : 16);
        // A thumbnail comes back as it was stored, a JPEG of its own size.
        if (path.maxSide > 0) expected = engine::Texture::Decode(expected->EncodeJpeg(Cache().GetSettings().thumbnailQuality));
        EXPECT_EQ(back->GetTexture()->Pixels(), expected->Pixels());
        // The one request is from the first load, so the picture came back from the disk after its
        // eviction.
        EXPECT_EQ(content->Requests(served + "0.jpg"), 1);
        // A new run finds the files too.
        Restart();
        std::shared_ptr<engine::Sprite> again;
        // Picture 1 was evicted and has not been asked for since, so in the new run it can come
        // only from its file or from the server.
        path.Load(*host, url(1), {engine::Owner::Unowned(), [&](auto s) { again = s; }});
        Settle();
        EXPECT_TRUE(again);
        EXPECT_EQ(content->Requests(served + "1.jpg"), 1);
    }
}

// The bytes a disk cache file holds after its header (its key and its length, a line each).
std::vector<std::uint8_t> StoredBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string key, length;
    // Reading two lines skips the header whatever its length, and the iterators then take all the
    // remaining bytes, line breaks included. If the file cannot be opened, the result is empty.
    std::getline(in, key);
    std::getline(in, length);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A thumbnail made once lies on the disk at its own size; a later run shows it without reading the
// photo again, from the disk or the server, while another size is made from the photo.
TEST_F(RemotePictureCacheTest, AThumbnailIsKeptOnTheDiskAtItsSizeAndComesBackWithoutThePhoto) {
    content->Put("/photos/3.jpg", TestPicture(64));
    const std::string url = Url("/photos/3.jpg");
    Cache().LoadThumbnail(*host, url, 16, {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    // Copied by value, because the cache it comes from is destroyed by the Restart below while the
    // paths are still needed.
    const engine::DiskCache disk = Cache().Disk();
    // The key is made from the address and the size, so the photo and each of its sizes have
    // separate files.
    const std::string thumbnail = disk.PathFor(RemotePictureCache::ThumbnailKey(url, 16));
    auto stored = engine::Texture::Decode(StoredBytes(thumbnail));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Width(), 16);
    EXPECT_EQ(stored->Height(), 16);

    Restart();
    // With the memory empty and the photo's file removed, only the stored thumbnail can answer
    // without a request to the server.
    std::filesystem::remove(disk.PathFor(url));
    std::shared_ptr<engine::Sprite> small, larger;
    auto& cache = Cache();
    cache.LoadThumbnail(*host, url, 16, {engine::Owner::Unowned(), [&](auto s) { small = s; }});
    Settle();
    ASSERT_TRUE(small);
    // Equal pixels show that the stored file itself was decoded and not a new reduction of the
    // photo.
    EXPECT_EQ(small->GetTexture()->Pixels(), stored->Pixels());
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
    // No file exists for side 32 and the photo's own file is gone, so the photo has to be
    // downloaded again, which brings the requests to 2.
    cache.LoadThumbnail(*host, url, 32, {engine::Owner::Unowned(), [&](auto s) { larger = s; }});
    Settle();
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->GetTexture()->Width(), 32);
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 2) << "another size comes from the photo";
}

TEST_F(RemotePictureCacheTest, AStoredThumbnailThatNoLongerDecodesIsMadeAgainFromThePhoto) {
    content->Put("/photos/4.jpg", TestPicture(64));
    const std::string url = Url("/photos/4.jpg");
    Cache().LoadThumbnail(*host, url, 16, {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    const std::string key = RemotePictureCache::ThumbnailKey(url, 16);
    const std::string thumbnail = Cache().Disk().PathFor(key);
    // The header is well formed, with the right key and the length 4 for the four bytes of junk,
    // so the fault appears only when the content is decoded.
    std::ofstream(thumbnail, std::ios::binary | std::ios::trunc) << key << "\n4\njunk";
    // Without a restart the sprite in memory would answer, and the damaged file would not be read
    // at all.
    Restart();
    engine::LogCapture log;
    std::shared_ptr<engine::Sprite> got;
    Cache().LoadThumbnail(*host, url, 16, {engine::Owner::Unowned(), [&](auto s) { got = s; }});
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetTexture()->Width(), 16);
    EXPECT_TRUE(log.Contains("the thumbnail of " + url));
    EXPECT_EQ(content->Requests("/photos/4.jpg"), 1) << "the photo came from the disk";
    // Reads the same path again: the junk has to be replaced by a thumbnail that decodes, so that
    // the next run need not repeat the work.
    auto remade = engine::Texture::Decode(StoredBytes(thumbnail));
    ASSERT_TRUE(remade) << "the thumbnail is stored again";
    EXPECT_EQ(remade->Width(), 16);
}

TEST_F(RemotePictureCacheTest, AShownPhotoStaysWhateverTheBudget) {
    auto& cache = Cache();
    // A budget of 0 is the extreme case, in which nothing fits, so whatever stays is kept for
    // another reason than its size.
    cache.Full().SetBudget(0);
    for (int i = 0; i < 3; ++i) content->Put("/photos/" + std::to_string(i) + ".jpg", TestPicture(16));
    std::shared_ptr<engine::Sprite> shown;
    // The callback stores the sprite, so it is held outside the cache. The two loads that follow
    // let theirs go at once.
    cache.Load(*host, Url("/photos/0.jpg"), {engine::Owner::Unowned(), [&](auto s) { shown = s; }});
    for (int i = 1; i < 3; ++i) cache.Load(*host, Url("/photos/" + std::to_string(i) + ".jpg"), {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    // Trims once more after all the callbacks have run, when only the first picture still has a
    // holder outside the cache.
    cache.Full().Trim();
    EXPECT_EQ(cache.Cached(Url("/photos/0.jpg")), shown);
    // Three pictures arrived and two had no holder, so exactly one of them had to go.
    EXPECT_EQ(cache.Full().Count(), 2u) << "one shown and the most recent";
}

TEST_F(RemotePictureCacheTest, AStoredFileThatNoLongerDecodesIsDownloadedAgain) {
    content->Put("/photos/6.jpg", TestPicture(16));
    std::string url = Url("/photos/6.jpg");
    auto& cache = Cache();
    cache.Load(*host, url, {engine::Owner::Unowned(), [](auto) {}});
    Settle();
    std::string stored = cache.Disk().PathFor(url);
    // Makes sure that the path is the one the cache really wrote, or the junk below would land
    // where nobody reads it.
    ASSERT_TRUE(std::filesystem::exists(stored));
    std::ofstream(stored, std::ios::binary | std::ios::trunc) << url << "\n4\njunk";
    Restart();
    std::shared_ptr<engine::Sprite> got;
    Cache().Load(*host, url, {engine::Owner::Unowned(), [&](auto s) { got = s; }});
    Settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetTexture()->Width(), 16);
    // Unlike a damaged thumbnail, a damaged photo has nothing on the disk to be remade from, so a
    // second request is needed.
    EXPECT_EQ(content->Requests("/photos/6.jpg"), 2);
}

TEST_F(RemotePictureCacheTest, ASpecialFileWhereAPhotoIsStoredIsLoggedAndThePhotoIsDownloaded) {
    namespace fs = std::filesystem;
    // Pairs a name for the trace with a function that puts an obstacle at the path where the photo
    // would be stored.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Each entry would trouble a plain read: a directory has no content to read, /dev/zero never
    // ends, opening a FIFO waits for a writer, and 2 GiB is far above the 64 MiB the disk cache is
    // given.
    const Case cases[] = {
        {"a directory", [](const std::string& path) { fs::create_directories(fs::path(path) / "inside"); }},
        {"a link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a FIFO nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a sparse file of 2 GiB",
         [](const std::string& path) {
             // The file is then grown without writing data, so 2 << 30, or 2147483648 bytes, costs
             // little time and, on a file system with sparse files, little space.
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
        std::string url = Url("/photos/" + std::to_string(i) + ".jpg");
        auto& cache = Cache();
        std::string stored = cache.Disk().PathFor(url);
        // Nothing has been stored under this folder by the test yet, and the link, the FIFO and
        // the sparse file can be created only in a folder that exists.
        fs::create_directories(cache.Disk().Folder());
        c.make(stored);
        engine::LogCapture log;
        std::shared_ptr<engine::Sprite> got;
        cache.Load(*host, url, {engine::Owner::Unowned(), [&](auto s) { got = s; }});
        Settle();
        // symlink_status looks at the entry itself, without following a link or opening anything,
        // so the check cannot block.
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
        // The obstacle costs one warning that names its path, and the asker still gets the picture
        // from the server.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(stored));
    }
}

TEST_F(RemotePictureCacheTest, APhotoRedirectedToAnotherServerFailsAndIsNotKept) {
    // A second server with its own base address and its own counts, so a request that reached it
    // would be seen.
    FakeContentServer elsewhere;
    elsewhere.Put("/photos/9.jpg", TestPicture(16));
    // This redirect leads away to the other server by a full address, while the next one stays on
    // the same server by a bare path.
    content->Redirect("/photos/9.jpg", elsewhere.BaseUrl() + "/photos/9.jpg");
    content->Redirect("/photos/10.jpg", "/moved/10.jpg");
    content->Put("/moved/10.jpg", TestPicture(12));
    std::string away = Url("/photos/9.jpg"), moved = Url("/photos/10.jpg");
    auto& cache = Cache();
    std::map<std::string, std::shared_ptr<engine::Sprite>> got;
    int failures = 0;
    engine::LogCapture log;
    // Each callback captures url by value, because it runs during Settle, when the loop is already
    // over.
    for (const std::string& url : {away, moved})
        cache.Load(*host, url, {engine::Owner::Unowned(), [&got, url](auto s) { got[url] = s; }},
                     {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(got.count(away));
    // No request arrived there, so the redirect was refused before the other server was contacted
    // and not after its answer.
    EXPECT_EQ(elsewhere.Requests("/photos/9.jpg"), 0);
    EXPECT_FALSE(cache.Cached(away));
    // The refused picture is left neither in memory nor on the disk, so a later run cannot show it
    // either.
    EXPECT_FALSE(std::filesystem::exists(cache.Disk().PathFor(away)));
    EXPECT_EQ(log.Count(away + " could not be downloaded: a redirect to another server was refused: " +
                        elsewhere.BaseUrl() + "/photos/9.jpg"),
              1);
    // On the same server the redirect is followed, and the photo kept under the address asked for.
    ASSERT_TRUE(got[moved]);
    // The picture at the new place is 12 wide and the one on the other server 16, so the width
    // tells which of the two was delivered.
    EXPECT_EQ(got[moved]->GetTexture()->Width(), 12);
    EXPECT_EQ(content->Requests("/moved/10.jpg"), 1);
    EXPECT_TRUE(std::filesystem::exists(cache.Disk().PathFor(moved)));
}

}  // namespace remote_picture_cache_test
