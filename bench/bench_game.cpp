#include <benchmark/benchmark.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/App.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/EventSystem.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"

namespace {
using Clock = std::chrono::steady_clock;

// A loopback content server with one 1024-pixel photo under every photo number.
class PhotoServer {
public:
    PhotoServer() {
        auto texture = engine::Texture::Create(1024, 1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                texture->SetPixel(x, y, {std::uint8_t(x / 4), std::uint8_t(y / 4), std::uint8_t((x ^ y) & 255), 255});
        auto jpeg = texture->EncodeJpeg();
        photo_.assign(jpeg.begin(), jpeg.end());
        server_.Get(R"(/photos/\d+\.jpg)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(photo_, "image/jpeg");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~PhotoServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::string photo_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A headless game with its data in a folder of its own.
struct Game {
    explicit Game(const std::string& contentUrl) {
        engine::Files::SetDataPath(dir.string());
        game::ContentServer::SetBaseUrl(contentUrl);
        game::GameSetup::Register(engine);
        engine.Scenes().SetStartHook(nullptr);
    }
    ~Game() { std::filesystem::remove_all(dir); }
    // Frames until nothing is in flight; returns the longest frame in milliseconds.
    double Settle() {
        double longest = 0;
        for (int i = 0; i < 20000; ++i) {
            auto start = Clock::now();
            app.RunFrames(1);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (engine.Queue().InFlight() == 0 && engine.GetService<engine::TweenRunner>().Count() == 0) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return longest;
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("jigsaw-bench-" + std::to_string(::getpid()));
    engine::Engine engine{{.workerThreads = 2, .seed = 7}};
    engine::App app{engine, {.headless = true}};
};
}  // namespace

// Saving the player record with its whole catalogue, durably.
static void BM_SaveData(benchmark::State& state) {
    Game g("http://127.0.0.1:9");
    auto& data = game::JigsawData::Instance();
    for (auto _ : state) {
        ++data.CoinCount;
        data.SaveData();
    }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The first use of the record: reading and mapping the stored catalogue.
static void BM_FirstRecordLoad(benchmark::State& state) {
    Game g("http://127.0.0.1:9");
    game::JigsawData::Instance().SaveData();
    for (auto _ : state) {
        game::JigsawData::ResetInstance();
        benchmark::DoNotOptimize(game::JigsawData::Instance().CoinCount);
    }
}
BENCHMARK(BM_FirstRecordLoad)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// From Load of an uncached 1024-pixel photo to its sprite on the main thread, and the longest
// frame while 21 such loads (a 20-piece board and its photo) are in flight.
static void BM_PhotoLoad(benchmark::State& state) {
    PhotoServer server;
    Game g(server.Url());
    int loads = static_cast<int>(state.range(0));
    int photo = 0;
    double longest = 0;
    for (auto _ : state) {
        int delivered = 0;
        std::string url = game::ContentServer::PhotoUrl(0, photo++);
        for (int i = 0; i < loads; ++i)
            game::JigsawTextureLoader::Instance()->Load(url, {engine::Owner::Unowned(), [&](auto) { ++delivered; }});
        longest = std::max(longest, g.Settle());
        if (delivered != loads) state.SkipWithError("a photo did not arrive");
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_PhotoLoad)->Arg(1)->Arg(21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Opening the game scene on the 20-piece board with its photo already cached, until every piece
// shows it in the first drawn frame.
static void BM_BoardSetup(benchmark::State& state) {
    PhotoServer server;
    Game g(server.Url());
    game::JigsawData::Instance().LevelId = 3;  // template 4, 20 pieces
    auto& renderer = g.engine.GetService<engine::Renderer>();
    g.engine.Scenes().Load("Game");
    g.app.RunFrames(2);
    g.Settle();
    for (auto _ : state) {
        g.engine.Scenes().Load("Game");
        g.app.RunFrames(2);
        g.Settle();
        renderer.DrawFrame();  // the pieces' masks are composited with the photo here
    }
    state.counters["pieces"] = static_cast<double>(game::GameManager::Ins->gamePlay->drawPieces.size());
}
BENCHMARK(BM_BoardSetup)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of a drag on the 20-piece board: a pointer move, the raycast and the moved piece.
static void BM_DragFrame(benchmark::State& state) {
    PhotoServer server;
    Game g(server.Url());
    game::JigsawData::Instance().LevelId = 3;
    g.engine.Scenes().Load("Game");
    g.app.RunFrames(2);
    g.Settle();
    auto& renderer = g.engine.GetService<engine::Renderer>();
    auto& input = g.engine.GetService<engine::InputQueue>();
    // The last piece drawn lies on top, so the press lands on it.
    engine::Object* pieces = game::GameManager::Ins->gamePlay->originalTrans;
    game::DrawPiece* piece = pieces->Child(pieces->ChildCount() - 1)->GetComponent<game::DrawPiece>();
    engine::Vec2 from = piece->GetObject().rect.WorldCentre();
    input.Push({engine::InputEvent::Kind::PointerDown, renderer.CanvasToWindow(from)});
    g.app.RunFrames(1);
    // The drag begins just past the threshold, still over the piece.
    input.Push({engine::InputEvent::Kind::PointerMove, renderer.CanvasToWindow(from + engine::Vec2{20, 0})});
    g.app.RunFrames(1);
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        engine::Vec2 p = from + engine::Vec2{std::sin(t) * 300, std::cos(t) * 300};
        input.Push({engine::InputEvent::Kind::PointerMove, renderer.CanvasToWindow(p)});
        g.app.RunFrames(1);
    }
    if (!piece->isDragging) state.SkipWithError("the piece was not dragged");
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Opening the main menu of a player with a won level whose photo is cached, logic only: the frame
// that instantiates the scene and the one that starts it (the hub, the pages and the check-in).
static void BM_MainMenuLoad(benchmark::State& state) {
    PhotoServer server;
    Game g(server.Url());
    auto& data = game::JigsawData::Instance();
    data.LevelId = 3;
    data.LastIconId = 5;
    data.LastPhotoType = 0;
    g.engine.Scenes().Load("Main");
    g.app.RunFrames(2);
    g.Settle();
    int opened = g.engine.Scenes().OpenedCount();
    for (auto _ : state) {
        g.engine.Scenes().Load("Main");
        g.app.RunFrames(2);
    }
    if (!g.engine.FindByPath("UI/MainPanel/Photo/Icon")) state.SkipWithError("the menu did not open");
    state.counters["scenes_per_iteration"] = double(g.engine.Scenes().OpenedCount() - opened) / double(state.iterations());
}
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
