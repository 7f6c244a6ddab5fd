#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <turbojpeg.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/app/App.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskCompositor.h"
#include "engine/ui/EventSystem.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"

#include "PhotoServer.h"

namespace {
using Clock = std::chrono::steady_clock;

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
    auto setUp = [&] {
        g.engine.Scenes().Load("Game");
        g.app.RunFrames(2);
        g.Settle();
        renderer.DrawFrame();  // the pieces' masks are composited with the photo here
    };
    // Once before timing, so that the photo is cached and the art shared by every board is decoded
    // and uploaded, as it is from the second board on.
    setUp();
    for (auto _ : state) setUp();
    state.counters["pieces"] = static_cast<double>(game::GameManager::Ins->gamePlay->drawPieces.size());
}
BENCHMARK(BM_BoardSetup)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

namespace {
// True once the board of that photo is up, every piece of it shows the photo, and a frame has been
// drawn since.
bool BoardShownWhole(engine::Renderer& renderer, const std::string& photoUrl) {
    game::GamePlay* board = game::GameManager::Ins ? game::GameManager::Ins->gamePlay : nullptr;
    if (!board || board->PhotoUrl() != photoUrl || !board->PhotoArrived() || !board->icon || !board->icon->sprite ||
        !renderer.DrewLastFrame())
        return false;
    return std::all_of(board->drawPieces.begin(), board->drawPieces.end(),
                       [&](const game::DrawPiece* p) { return p->icon && p->icon->sprite == board->icon->sprite; });
}
}  // namespace

// The tap on a picture offer to the board drawn whole with that photo, in a 540x960 output drawn
// every frame as a window is: the game scene loaded again, the photo (never asked for before)
// downloaded over loopback and decoded on the workers, the pieces composited and every one drawn.
// Frames run back to back, giving the processor up between them as the app loop does. The board's
// art is decoded and its template read by a first board, as they are from the second board on.
static void BM_OfferTapToBoard(benchmark::State& state) {
    PhotoServer server;
    Game g(server.Url());
    auto& data = game::JigsawData::Instance();
    data.LevelId = 3;  // template 4, 20 pieces
    auto& renderer = g.engine.GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, engine::Renderer::OffscreenSize::Window);
    renderer.SetDrawEveryFrame(true);
    int photo = 0;
    double longest = 0, frames = 0;
    auto open = [&](bool timed) {
        data.CurIconId = photo++;
        data.PhotoType = 0;
        const std::string url = game::ContentServer::PhotoUrl(data.PhotoType, data.CurIconId);
        g.engine.Scenes().Load("Game");
        for (int i = 0; i < 20000; ++i) {
            auto start = Clock::now();
            g.app.RunFrames(1);
            if (timed) {
                longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                ++frames;
            }
            if (BoardShownWhole(renderer, url)) return true;
            std::this_thread::yield();
        }
        return false;
    };
    if (!open(false)) state.SkipWithError("the first board was never shown whole");
    g.Settle();
    for (auto _ : state)
        if (!open(true)) state.SkipWithError("the board was never shown whole");
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OfferTapToBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// The physical floor of the photo's part of that: the same JPEG from the same kind of loopback
// server through a plain reused libcurl handle into a reserved buffer, then bare TurboJPEG into
// one reused RGBA buffer, both on this thread.
static void BM_OfferPhotoBare(benchmark::State& state) {
    PhotoServer server;
    const std::string url = server.Url() + "/photos/1.jpg";
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    std::vector<unsigned char> body;
    body.reserve(server.Photo().size());
    auto write = +[](char* bytes, std::size_t size, std::size_t count, void* user) {
        auto& out = *static_cast<std::vector<unsigned char>*>(user);
        out.insert(out.end(), bytes, bytes + size * count);
        return size * count;
    };
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    std::unique_ptr<void, decltype(&tjDestroy)> tj(tjInitDecompress(), &tjDestroy);
    std::vector<unsigned char> rgba(std::size_t(1024) * 1024 * 4);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy.get()) != CURLE_OK || body.size() != server.Photo().size()) {
            state.SkipWithError("the download failed");
            break;
        }
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(tj.get(), body.data(), body.size(), &width, &height, &subsampling, &colourspace) != 0 ||
            std::size_t(width) * std::size_t(height) * 4 > rgba.size() ||
            tjDecompress2(tj.get(), body.data(), body.size(), rgba.data(), width, width * 4, height, TJPF_RGBA, 0) != 0) {
            state.SkipWithError("the photo did not decode");
            break;
        }
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OfferPhotoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

namespace {
// A board's photo and pieces as the benchmarks below composite them: a 1024-pixel photo shown at
// 960 units, under 20 pieces of 340 x 292 on a 4 x 5 grid, each an oval shape.
constexpr int kPhotoSide = 1024, kBoardSide = 960, kPieceWidth = 340, kPieceHeight = 292, kPieces = 20;

engine::Vec2 PieceCorner(int i) {  // the piece's top-left corner on the board, board pixels from the top-left
    return {std::clamp(120.0f + 240 * float(i % 4) - kPieceWidth / 2.0f, 0.0f, float(kBoardSide - kPieceWidth)),
            std::clamp(96.0f + 192 * float(i / 4) - kPieceHeight / 2.0f, 0.0f, float(kBoardSide - kPieceHeight))};
}

std::shared_ptr<engine::Texture> BoardPhoto() {
    auto t = engine::Texture::Create(kPhotoSide, kPhotoSide);
    auto& px = t->MutablePixels();
    for (int y = 0; y < kPhotoSide; ++y)
        for (int x = 0; x < kPhotoSide; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * kPhotoSide + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x / 4), p[1] = std::uint8_t(y / 4), p[2] = std::uint8_t((x ^ y) & 255), p[3] = 255;
        }
    return t;
}

std::shared_ptr<engine::Texture> PieceShape() {
    auto t = engine::Texture::Create(kPieceWidth, kPieceHeight);
    for (int y = 0; y < kPieceHeight; ++y)
        for (int x = 0; x < kPieceWidth; ++x) {
            float dx = (x + 0.5f) / (kPieceWidth / 2.0f) - 1, dy = (y + 0.5f) / (kPieceHeight / 2.0f) - 1;
            if (dx * dx + dy * dy <= 1) t->SetPixel(x, y, {255, 255, 255, 255});
        }
    return t;
}
}  // namespace

// The floor for compositing a board, on one thread: the photo resampled once to the board's size
// (a plain integer bilinear sample per pixel), then each piece's shape multiplied into its part of
// that picture with integers. No rim layer, no upload, no drawing.
static void BM_BoardCompositeKernel(benchmark::State& state) {
    auto photoTexture = BoardPhoto();
    const auto& photo = photoTexture->Pixels();
    auto shapeTexture = PieceShape();  // held: its pixels are read below
    const auto& shape = shapeTexture->Pixels();
    std::vector<std::uint8_t> board(std::size_t(kBoardSide) * kBoardSide * 4);
    std::vector<std::vector<std::uint8_t>> pieces(kPieces, std::vector<std::uint8_t>(std::size_t(kPieceWidth) * kPieceHeight * 4));
    struct Tap {
        int i0, i1;
        std::uint32_t w;
    };
    std::vector<Tap> taps(kBoardSide);
    for (int i = 0; i < kBoardSide; ++i) {
        float f = std::clamp((i + 0.5f) * kPhotoSide / kBoardSide - 0.5f, 0.0f, float(kPhotoSide - 1));
        int i0 = static_cast<int>(f);
        taps[std::size_t(i)] = {i0, std::min(i0 + 1, kPhotoSide - 1), static_cast<std::uint32_t>((f - float(i0)) * 256 + 0.5f)};
    }
    for (auto _ : state) {
        for (int y = 0; y < kBoardSide; ++y) {
            const Tap& ty = taps[std::size_t(y)];
            const std::uint8_t* r0 = &photo[std::size_t(ty.i0) * kPhotoSide * 4];
            const std::uint8_t* r1 = &photo[std::size_t(ty.i1) * kPhotoSide * 4];
            std::uint8_t* out = &board[std::size_t(y) * kBoardSide * 4];
            for (int x = 0; x < kBoardSide; ++x, out += 4) {
                const Tap& tx = taps[std::size_t(x)];
                std::uint32_t w00 = (256 - tx.w) * (256 - ty.w), w01 = tx.w * (256 - ty.w), w10 = (256 - tx.w) * ty.w, w11 = tx.w * ty.w;
                for (int c = 0; c < 4; ++c)
                    out[c] = std::uint8_t((r0[tx.i0 * 4 + c] * w00 + r0[tx.i1 * 4 + c] * w01 + r1[tx.i0 * 4 + c] * w10 +
                                           r1[tx.i1 * 4 + c] * w11 + 32768) >> 16);
            }
        }
        for (int i = 0; i < kPieces; ++i) {
            engine::Vec2 corner = PieceCorner(i);
            for (int y = 0; y < kPieceHeight; ++y) {
                const std::uint8_t* in = &board[((std::size_t(corner.y) + std::size_t(y)) * kBoardSide + std::size_t(corner.x)) * 4];
                const std::uint8_t* cut = &shape[std::size_t(y) * kPieceWidth * 4];
                std::uint8_t* out = &pieces[std::size_t(i)][std::size_t(y) * kPieceWidth * 4];
                for (int x = 0; x < kPieceWidth * 4; x += 4) {
                    out[x] = in[x], out[x + 1] = in[x + 1], out[x + 2] = in[x + 2];
                    out[x + 3] = std::uint8_t((in[x + 3] * cut[x + 3] + 127) / 255);
                }
            }
        }
        benchmark::DoNotOptimize(pieces.back().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BoardCompositeKernel)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// The same photo and pieces through the engine's mask compositor with its two workers, the photo
// changed before each time so that it is resampled again.
static void BM_BoardCompositeEngine(benchmark::State& state) {
    engine::Engine e({.workerThreads = 2, .seed = 1});
    auto photo = engine::Sprite::Create(BoardPhoto());
    auto shape = engine::Sprite::Create(PieceShape());
    std::vector<std::pair<engine::Image*, std::vector<engine::MaskCompositor::Layer>>> pieces;
    std::vector<std::shared_ptr<engine::Texture>> outs;
    for (int i = 0; i < kPieces; ++i) {
        engine::Object* piece = e.CreateObject("Piece");
        piece->rect.SetSize({kPieceWidth, kPieceHeight});
        auto* shapeImage = piece->AddComponent<engine::Image>();
        shapeImage->sprite = shape;
        engine::Object* board = e.CreateObject("Photo", piece);
        board->rect.SetSize({kBoardSide, kBoardSide});
        auto* photoImage = board->AddComponent<engine::Image>();
        photoImage->sprite = photo;
        // The piece's centre from the board's centre, y up.
        engine::Vec2 corner = PieceCorner(i);
        engine::Vec2 offset{corner.x + kPieceWidth / 2.0f - kBoardSide / 2.0f, kBoardSide / 2.0f - corner.y - kPieceHeight / 2.0f};
        pieces.push_back({shapeImage, {{photoImage, engine::Affine::Translation({-offset.x, -offset.y})}}});
        outs.push_back(engine::Texture::Create(kPieceWidth, kPieceHeight));
    }
    auto& compositor = e.GetService<engine::MaskCompositor>();
    for (auto _ : state) {
        photo->GetTexture()->MarkChanged();
        for (int i = 0; i < kPieces; ++i)
            compositor.Compose(pieces[std::size_t(i)].first, pieces[std::size_t(i)].second, {-kPieceWidth / 2.0f, -kPieceHeight / 2.0f},
                               {kPieceWidth, kPieceHeight}, *outs[std::size_t(i)]);
    }
    state.counters["resamples"] = benchmark::Counter(compositor.Resamples(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardCompositeEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of a drag on the 20-piece board: a pointer move, the raycast, the moved piece lifted
// with its shadow, and the glow on the piece under it, which changes as the pointer circles.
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
    // Over another piece first: it must light up as the drop target.
    game::GamePlay* board = game::GameManager::Ins->gamePlay;
    game::DrawPiece* other = board->drawPieces.front() == piece ? board->drawPieces.back() : board->drawPieces.front();
    input.Push({engine::InputEvent::Kind::PointerMove, renderer.CanvasToWindow(other->GetObject().rect.WorldCentre())});
    g.app.RunFrames(1);
    if (board->Highlighted() != other) state.SkipWithError("the piece under the dragged one was not highlighted");
    float t = 0;
    long highlighted = 0;
    for (auto _ : state) {
        t += 0.05f;
        engine::Vec2 p = from + engine::Vec2{std::sin(t) * 300, std::cos(t) * 300};
        input.Push({engine::InputEvent::Kind::PointerMove, renderer.CanvasToWindow(p)});
        g.app.RunFrames(1);
        highlighted += board->Highlighted() != nullptr;
    }
    if (!piece->isDragging) state.SkipWithError("the piece was not dragged");
    if (piece->Lift() <= 0) state.SkipWithError("the piece was not lifted");
    state.counters["targetShare"] = static_cast<double>(highlighted) / static_cast<double>(state.iterations());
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
