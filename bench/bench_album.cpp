#include <benchmark/benchmark.h>
#include <httplib.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteLru.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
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

// The album of a player who has won all 330 photos of the three catalogues.
namespace {
using Clock = std::chrono::steady_clock;

// Every photo of the three kinds.
constexpr const char* kAllPhotos = R"(/(photos|adphotos|changephotos)/\d+\.jpg)";

struct Album {
    explicit Album(const std::string& contentUrl) {
        engine::Files::SetDataPath(dir.string());
        game::ContentServer::SetBaseUrl(contentUrl);
        game::GameSetup::Register(engine);
        engine.Scenes().SetStartHook(nullptr);
        auto& data = game::JigsawData::Instance();
        int level = 1;
        for (int type = 0; type < 3; ++type)
            for (game::RoleData& entry : data.Catalogue(type)) {
                entry.Unlocked = true;
                entry.Index = level++;
            }
        data.LevelId = 330;
        data.SginDataTime = engine.GetClock().Today();
        data.IsGuide = true;
        engine.Scenes().Load("Main");
        app.RunFrames(2);
        Settle();
    }
    ~Album() { std::filesystem::remove_all(dir); }

    game::PhotoPanel& Panel() const { return *game::Main_UISystem::Ins->PhotoPanel; }
    engine::ScrollView& Scroll() const { return *Panel().allScroll; }
    engine::TabGroup& Tabs() const { return *engine.FindByPath("UI/TabBar")->GetComponent<engine::TabGroup>(); }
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
                const auto& items = Panel().allItems;
                if (Scroll().InView((direction > 0 ? items.back() : items.front())->GetObject())) break;
            }
            longest = std::max(longest, Settle());
        }
        return longest;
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

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("jigsaw-album-bench-" + std::to_string(::getpid()));
    engine::Engine engine{{.workerThreads = 2, .seed = 7}};
    engine::App app{engine, {.headless = true}};
    double longestCpuMs = 0;
};

constexpr int kHomePage = 0, kAlbumPage = 1;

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
    Album a(server.Url());
    a.Tabs().Select(kAlbumPage);
    a.Settle();
    for (auto _ : state) {
        a.Tabs().Select(kHomePage);
        a.Frame();
        auto start = Clock::now();
        a.Tabs().Select(kAlbumPage);
        a.app.RunFrames(1);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (a.Panel().allItems.size() != 330) state.SkipWithError("the album does not hold 330 tiles");
}
BENCHMARK(BM_AlbumOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of a scroll through the album once its thumbnails have been seen: logic (0) or drawn
// with the software renderer too (1); and the album's thumbnails in memory after the whole scroll.
static void BM_AlbumScrollFrame(benchmark::State& state) {
    PhotoServer server{kAllPhotos};
    Album a(server.Url());
    a.Tabs().Select(kAlbumPage);
    a.Settle();
    a.ScrollThrough();
    const bool draw = state.range(0) == 1;
    a.engine.GetService<engine::Renderer>().SetDrawEveryFrame(draw);
    float direction = 1;
    for (auto _ : state) {
        a.Scroll().ScrollBy({0, direction * 40});
        a.app.RunFrames(1);
        const auto& items = a.Panel().allItems;
        if (a.Scroll().InView(items.back()->GetObject())) direction = -1;
        if (a.Scroll().InView(items.front()->GetObject())) direction = 1;
    }
    a.engine.GetService<engine::Renderer>().SetDrawEveryFrame(false);
    a.Settle();
    state.counters["thumbnails_MiB"] = a.ThumbnailMiB();
}
BENCHMARK(BM_AlbumScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The first scroll through all 330 photos, nothing on disk or in memory yet: the first opening,
// which makes the 330 tiles, the longest frame after it while the thumbnails download and decode,
// and the peak memory of the process from the start of
// the scroll (run it alone for the figure of the whole process).
static void BM_AlbumColdScroll(benchmark::State& state) {
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        PhotoServer server{kAllPhotos};
        Album a(server.Url());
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
