#include <benchmark/benchmark.h>
#include <httplib.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

#include <turbojpeg.h>

#include "engine/app/App.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteLru.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TabGroup.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/AlbumItem.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"

#include "PhotoServer.h"

namespace {
using Clock = std::chrono::steady_clock;

// Every photo of the three kinds.
constexpr const char* kAllPhotos = R"(/(photos|adphotos|changephotos)/\d+\.jpg)";
constexpr int kAllPhotoCount = 330;
constexpr int kHomePage = 0, kAlbumPage = 1;

// A data folder of its own, gone with the benchmark.
struct DataFolder {
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("jigsaw-album-bench-" + std::to_string(::getpid()));
};

// The album of a player who has won the first photos of the three catalogues, all 330 of them
// unless told otherwise.
struct Album {
    Album(const std::string& contentUrl, const std::filesystem::path& dataFolder, int photos = kAllPhotoCount) {
        engine::Files::SetDataPath(dataFolder.string());
        game::ContentServer::SetBaseUrl(contentUrl);
        game::GameSetup::Register(engine);
        engine.Scenes().SetStartHook(nullptr);
        auto& data = game::JigsawData::Instance();
        int level = 1;
        for (int type = 0; type < 3; ++type)
            for (game::RoleData& entry : data.Catalogue(type)) {
                if (level > photos) break;
                entry.Unlocked = true;
                entry.Index = level++;
            }
        data.LevelId = photos;
        data.SginDataTime = engine.GetClock().Today();
        data.IsGuide = true;
        // The offscreen picture stands in for a 540 x 960 window, as a player's is.
        engine.GetService<engine::Renderer>().AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
        engine.Scenes().Load("Main");
        app.RunFrames(2);
        Settle();
    }

    game::PhotoPanel& Panel() const { return *game::Main_UISystem::Ins->PhotoPanel; }
    engine::ScrollView& Scroll() const { return *Panel().allScroll; }
    engine::TabGroup& Tabs() const { return *engine.FindByPath("UI/TabBar")->GetComponent<engine::TabGroup>(); }
    // Brings the album page into view and lets its first pictures come.
    void Open() {
        Tabs().Select(kAlbumPage);
        Settle();
    }
    // Runs one frame; returns its wall time in milliseconds. The longest frame in the main
    // thread's own processor time is kept too: on a busy machine the wall time counts the waits
    // for a core.
    double Frame() {
        auto start = Clock::now();
        double cpuStart = ThreadCpuMs();
        app.RunFrames(1);
        longestCpuMs = std::max(longestCpuMs, ThreadCpuMs() - cpuStart);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    // Frames until nothing is in flight; returns the longest one.
    double Settle() {
        double longest = 0;
        for (int i = 0; i < 20000; ++i) {
            longest = std::max(longest, Frame());
            if (engine.Queue().InFlight() == 0 && engine.GetService<engine::TweenRunner>().Count() == 0) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return longest;
    }
    // Scrolls the view of all photos to the end and back at a finger's pace, a viewport in 20
    // frames, letting the pictures come; returns the longest frame.
    double ScrollThrough() {
        const float step = Scroll().GetObject().rect.Size().y / 20;
        double longest = 0;
        for (float direction : {1.0f, -1.0f}) {
            for (int i = 0; i < 2000; ++i) {
                Scroll().ScrollBy({0, direction * step});
                longest = std::max(longest, Frame());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (AtEnd(direction)) break;
            }
            longest = std::max(longest, Settle());
        }
        return longest;
    }
    // Flings the view of all photos towards its end, a flick of 1350 canvas pixels in three
    // frames paced at 60 a second, until the fling has slowed down to a finger's pace and the tiles
    // in view show their thumbnails. Returns the longest time in milliseconds from a tile coming
    // into view to its thumbnail showing (or to its leaving the view without it); counts the tiles
    // that came into view without their thumbnails.
    double Fling(int& cameInBlank) {
        constexpr float kSlowSpeed = 1500;
        auto& events = engine.GetService<engine::EventSystem>();
        const engine::Vec2 from{540, 200}, swipe{0, 1350};
        std::map<const game::AlbumItem*, Clock::time_point> blank;
        double longest = 0;
        auto next = Clock::now();
        auto pacedFrame = [&] {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            Frame();
            const auto now = Clock::now();
            for (const game::AlbumItem* item : Panel().allItems) {
                const bool inView = Scroll().InView(item->GetObject());
                const bool shown = item->icon->sprite && item->icon->GetObject().ActiveSelf();
                auto waiting = blank.find(item);
                if (waiting == blank.end()) {
                    if (inView && !shown) {
                        blank.emplace(item, now);
                        ++cameInBlank;
                    }
                } else if (shown || !inView) {
                    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - waiting->second).count());
                    blank.erase(waiting);
                }
            }
        };
        events.Inject(engine::InputEvent::Kind::PointerDown, from);
        pacedFrame();
        for (int i = 1; i <= 3; ++i) {
            events.Inject(engine::InputEvent::Kind::PointerMove, from + swipe * (float(i) / 3));
            pacedFrame();
        }
        events.Inject(engine::InputEvent::Kind::PointerUp, from + swipe);
        for (int i = 0; i < 600 && (std::fabs(Scroll().Velocity().y) > kSlowSpeed || !blank.empty()); ++i) pacedFrame();
        return longest;
    }
    bool AtEnd(float direction) const {
        const auto& items = Panel().allItems;
        return Scroll().InView((direction > 0 ? items.back() : items.front())->GetObject());
    }
    // The bytes of the distinct thumbnails the tiles hold, and of those the cache keeps besides.
    double ThumbnailMiB() const {
        std::set<const engine::Sprite*> held;
        std::size_t bytes = 0;
        for (const game::AlbumItem* item : Panel().allItems)
            if (item->icon->sprite && held.insert(item->icon->sprite.get()).second)
                bytes += engine::SpriteLru::BytesOf(*item->icon->sprite);
        bytes += game::JigsawTextureLoader::Instance()->ThumbnailCache().IdleBytes();
        return double(bytes) / (1 << 20);
    }

    engine::Engine engine{{.workerThreads = 2, .seed = 7}};
    engine::App app{engine, {.headless = true}};
    double longestCpuMs = 0;
};

double PeakRssMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}
}  // namespace

// Opening the album page of 330 photos whose thumbnails are cached, logic only: the page comes
// into view, rebuilds its three views and runs its first frame.
static void BM_AlbumOpen(benchmark::State& state) {
    PhotoServer server{kAllPhotos};
    DataFolder folder;
    Album a(server.Url(), folder.path);
    a.Open();
    for (auto _ : state) {
        a.Tabs().Select(kHomePage);
        a.Frame();
        auto start = Clock::now();
        a.Tabs().Select(kAlbumPage);
        a.app.RunFrames(1);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (a.Panel().allItems.size() != std::size_t(kAllPhotoCount)) state.SkipWithError("the album does not hold 330 tiles");
}
BENCHMARK(BM_AlbumOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of a scroll through an album of 30 or 330 photos once its thumbnails have been seen:
// logic only (0), drawn with the software renderer too (1), or logic only with the view dragged
// by a finger, whose every move looks for what lies under it (2); and the album's thumbnails in
// memory after the whole scroll. Between frames the workers finish what they were given, as they
// do in the 16.7 ms between a window's frames (a read and a decode take well under that), so that
// the frames are not measured waiting on a backlog that frames at 60 a second never build.
static void BM_AlbumScrollFrame(benchmark::State& state) {
    PhotoServer server{kAllPhotos};
    DataFolder folder;
    Album a(server.Url(), folder.path, int(state.range(1)));
    a.Open();
    a.ScrollThrough();
    const bool draw = state.range(0) == 1, drag = state.range(0) == 2;
    a.engine.GetService<engine::Renderer>().SetDrawEveryFrame(draw);
    auto& events = a.engine.GetService<engine::EventSystem>();
    engine::Vec2 finger{540, 700};
    if (drag) {
        events.Inject(engine::InputEvent::Kind::PointerDown, finger);
        a.app.RunFrames(1);
    }
    float direction = 1;
    for (auto _ : state) {
        auto start = Clock::now();
        if (drag) {
            // Back and forth within the viewport, the content following the finger.
            if ((finger.y > 1000 && direction > 0) || (finger.y < 400 && direction < 0)) direction = -direction;
            finger.y += direction * 40;
            events.Inject(engine::InputEvent::Kind::PointerMove, finger);
        } else {
            a.Scroll().ScrollBy({0, direction * 40});
        }
        a.app.RunFrames(1);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!drag && a.AtEnd(direction)) direction = -direction;
        a.engine.Queue().WaitForCompletions(1);
    }
    if (drag) {
        events.Inject(engine::InputEvent::Kind::PointerUp, finger);
        a.app.RunFrames(1);
    }
    a.engine.GetService<engine::Renderer>().SetDrawEveryFrame(false);
    a.Settle();
    state.counters["thumbnails_MiB"] = a.ThumbnailMiB();
}
BENCHMARK(BM_AlbumScrollFrame)
    ->ArgsProduct({{0, 1, 2}, {30, kAllPhotoCount}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Flings down through the album of 330 photos, with every photo on the disk and no thumbnail in
// memory before each fling, frames paced at 60 a second and drawn as a window draws them: the
// longest time from a tile coming into view to its thumbnail showing, in each pass from the top
// to the end.
static void BM_AlbumFlingThumbnail(benchmark::State& state) {
    PhotoServer server{kAllPhotos};
    DataFolder folder;
    {
        Album warm(server.Url(), folder.path);
        warm.Open();
        warm.ScrollThrough();
    }
    Album a(server.Url(), folder.path);
    a.Open();
    a.engine.GetService<engine::Renderer>().SetDrawEveryFrame(true);
    int flings = 0, cameInBlank = 0;
    double longestOfAll = 0;
    for (auto _ : state) {
        a.Scroll().ScrollBy({0, -1e6f});
        a.Settle();
        double longest = 0;
        for (int i = 0; i < 40 && !a.AtEnd(1); ++i, ++flings) {
            game::JigsawTextureLoader::Instance()->ThumbnailCache().Clear();
            longest = std::max(longest, a.Fling(cameInBlank));
        }
        state.SetIterationTime(longest / 1000);
        longestOfAll = std::max(longestOfAll, longest);
    }
    state.counters["flings"] = flings;
    state.counters["tiles_in_blank"] = cameInBlank;
    state.counters["longest_ms"] = longestOfAll;
}
BENCHMARK(BM_AlbumFlingThumbnail)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A tile's thumbnail from the disk to the tile, nothing of it in memory: from the ask to the picture
// delivered, frames run back to back, each once the workers have given back what they were doing.
static void BM_AlbumThumbnailFromDisk(benchmark::State& state) {
    PhotoServer server{kAllPhotos};
    DataFolder folder;
    Album a(server.Url(), folder.path, 30);
    a.Open();
    a.ScrollThrough();
    auto* loader = game::JigsawTextureLoader::Instance();
    const auto& items = a.Panel().allItems;
    std::size_t next = 0;
    for (auto _ : state) {
        const game::AlbumItem& tile = *items[next++ % items.size()];
        loader->ThumbnailCache().Clear();
        bool shown = false;
        auto start = Clock::now();
        loader->LoadThumbnail(tile.PhotoUrl(), tile.ThumbnailSide(),
                              {engine::Owner::Unowned(), [&](std::shared_ptr<engine::Sprite>) { shown = true; }});
        while (!shown) {
            a.engine.Queue().WaitForCompletions(1);
            a.app.RunFrames(1);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_AlbumThumbnailFromDisk)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);

// The floor for a thumbnail: bare TurboJPEG decoding the content server's photo at a quarter of its
// size (the smallest of its scales that covers a tile's picture), into a reused buffer.
static void BM_ThumbnailDecodeTurboBare(benchmark::State& state) {
    PhotoServer server;
    const auto* jpeg = reinterpret_cast<const unsigned char*>(server.Photo().data());
    const unsigned long size = server.Photo().size();
    tjhandle tj = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    tjDecompressHeader3(tj, jpeg, size, &width, &height, &subsampling, &colourspace);
    const tjscalingfactor quarter{1, 4};
    const int scaledWidth = TJSCALED(width, quarter), scaledHeight = TJSCALED(height, quarter);
    std::vector<unsigned char> rgba(std::size_t(scaledWidth) * std::size_t(scaledHeight) * 4);
    for (auto _ : state) {
        if (tjDecompress2(tj, jpeg, size, rgba.data(), scaledWidth, scaledWidth * 4, scaledHeight, TJPF_RGBA, 0) != 0)
            state.SkipWithError(tjGetErrorStr2(tj));
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    tjDestroy(tj);
}
BENCHMARK(BM_ThumbnailDecodeTurboBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The first scroll through all 330 photos, nothing on disk or in memory yet: the first opening,
// which makes the 330 tiles, the longest frame after it while the thumbnails download and decode,
// and the peak memory of the process from the start of
// the scroll (run it alone for the figure of the whole process).
static void BM_AlbumColdScroll(benchmark::State& state) {
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        PhotoServer server{kAllPhotos};
        DataFolder folder;
        Album a(server.Url(), folder.path);
        auto start = Clock::now();
        a.Tabs().Select(kAlbumPage);
        a.app.RunFrames(1);
        state.counters["first_open_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        double longest = a.Settle();
        longest = std::max(longest, a.ScrollThrough());
        state.counters["longest_frame_ms"] = longest;
        state.counters["longest_frame_cpu_ms"] = a.longestCpuMs;
        state.counters["thumbnails_MiB"] = a.ThumbnailMiB();
    }
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_AlbumColdScroll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
