/*
 * Times the UI's logic and its painting separately on one synthetic screen, then compares four
 * ways of decoding the same JPEG. The screen benchmarks attach an offscreen renderer, build a
 * UiScreen, and run a first frame before the loop so that initial layout is not timed. The render
 * benchmarks also draw once beforehand and report how far the masks' composition counters moved
 * during the loop. The JPEG benchmarks share one encoded photo, so their times differ by decoding
 * path and not by input.
 */
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {
using engine::Color32;
using engine::Object;
using engine::Vec2;

// Makes an opaque test picture: red rises with x, green with y, and blue is the low byte of x ^ y,
// which gives the picture fine detail. With size 512, x = 511 gives red 511 * 255 / 512 = 254.
std::shared_ptr<engine::Texture> Photo(int size) {
    auto t = engine::Texture::Create(size, size);
    auto& px = t->MutablePixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Four bytes per pixel, rows stored one after another; the cast makes the index
            // arithmetic run in size_t rather than int.
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            p[0] = std::uint8_t(x * 255 / size);
            p[1] = std::uint8_t(y * 255 / size);
            p[2] = std::uint8_t((x ^ y) & 0xFF);
            p[3] = 255;
        }
    // The pixels were written directly through the reference from MutablePixels, so the texture is
    // told of the change once, after the last write.
    t->MarkChanged();
    return t;
}

// Sets white only where a pixel's centre lies within the radius; other pixels keep what Create
// gave them. With size 128 the radius is 64: pixel (0, 0) has its centre 63.5 from the middle on
// both axes, and 8064.5 is more than 4096, so it stays outside.
std::shared_ptr<engine::Texture> Disc(int size) {
    auto t = engine::Texture::Create(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r) <= r * r) t->SetPixel(x, y, {255, 255, 255, 255});
    return t;
}

Object* AddImage(engine::Engine& e, const char* name, Vec2 local, Vec2 size, Object* parent,
                 std::shared_ptr<engine::Sprite> sprite = nullptr) {
    Object* o = e.CreateObject(name, parent);
    o->rect.SetSize(size);
    o->transform.SetLocalPosition({local.x, local.y, 0});
    o->AddComponent<engine::Image>()->sprite = std::move(sprite);
    return o;
}

// A screen like the game's busiest: an album of 300 tiles with labels in a scroll view (about
// 40 on screen), 20 masked board pieces and a row of buttons; about 400 objects.
struct UiScreen {
    // The two lists run in parallel: photos[i] is the child of the piece that carries masks[i].
    // The pointers are not owned here, so they are usable only while the engine keeps those
    // objects.
    std::vector<engine::Mask*> masks;
    std::vector<Object*> photos;

    explicit UiScreen(engine::Engine& e) {
        auto photo = engine::Sprite::Create(Photo(512));
        auto shape = engine::Sprite::Create(Disc(128));
        Object* root = AddImage(e, "Root", {0, 0}, {1080, 1920}, nullptr);
        Object* view = AddImage(e, "Album", {0, 300}, {1000, 1000}, root);
        view->AddComponent<engine::ScrollView>();
        Object* content = e.CreateObject("Content", view);
        content->rect.SetAnchors({0, 1}, {1, 1});
        content->rect.SetPivot({0.5f, 1});
        // The height starts at zero because fitContent leaves it to the grid. 150 tiles in 5
        // columns make 30 rows, 6000 units of cells against a view 1000 high, so most tiles lie
        // outside the view.
        content->rect.SetSize({0, 0});
        auto* grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = {200, 200};
        grid->columns = 5;
        grid->fitContent = true;
        view->GetComponent<engine::ScrollView>()->content = content;
        for (int i = 0; i < 150; ++i) {
            Object* tile = AddImage(e, "Tile", {0, 0}, {1, 1}, content, photo);
            Object* label = e.CreateObject("Label", tile);
            label->rect.SetSize({180, 40});
            // Only seven different strings occur, "Photo 0" to "Photo 6", so many labels share the
            // same text.
            label->AddComponent<engine::Text>()->text = "Photo " + std::to_string(i % 7);
            tile->AddComponent<engine::Button>();
        }
        for (int i = 0; i < 20; ++i) {
            // Two rows of ten: i = 13 gives x = -450 + 300 = -150 and y = -600 - 150 = -750.
            Object* piece = AddImage(e, "Piece", {-450.0f + 100 * (i % 10), -600.0f - 150 * (i / 10)}, {140, 140}, root, shape);
            piece->AddComponent<engine::Mask>();
            masks.push_back(piece->GetComponent<engine::Mask>());
            // The photo is larger than its 140-unit piece, so the mask has something to cut. The
            // offset varies by piece: i = 8 gives 56 % 50 = 6.
            photos.push_back(AddImage(e, "Photo", {float(i * 7 % 50), 0}, {600, 600}, piece, photo));
        }
        for (int i = 0; i < 10; ++i) {
            Object* b = AddImage(e, "Button", {-450.0f + 100 * i, 850}, {90, 90}, root);
            b->AddComponent<engine::Button>();
            Object* label = e.CreateObject("Label", b);
            label->AddComponent<engine::Text>()->text = std::to_string(i);
        }
    }

    // The sum keeps growing over the masks' lifetime, so callers take a reading before the loop
    // and subtract it afterwards.
    int Compositions() const {
        int n = 0;
        for (auto* m : masks) n += m->Compositions();
        return n;
    }
};

// Update, event dispatch (a pointer dragging over the album every frame) and layout; no drawing.
void BM_UiLogicFrame(benchmark::State& state) {
    engine::Engine e({.workerThreads = 1, .seed = 1});
    e.GetService<engine::Renderer>().AttachOffscreen();
    UiScreen screen(e);
    auto& events = e.GetService<engine::EventSystem>();
    e.Frame(1 / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        float y = 900.0f + float(frame % 40) * 10;
        // One drag lasts 40 frames: down at y = 900, then 10 further each frame up to 1290. The
        // last frame injects its move and then the release, so the next press starts a new drag at
        // 900.
        events.Inject(frame % 40 == 0 ? engine::InputEvent::Kind::PointerDown : engine::InputEvent::Kind::PointerMove, {540, y});
        if (frame % 40 == 39) events.Inject(engine::InputEvent::Kind::PointerUp, {540, y});
        e.Frame(1 / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_UiLogicFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Painting the same screen on the offscreen renderer, at canvas size or at the size of a 540x960
// window, whole each time as after a change; and what a frame in which nothing changed costs.
void BM_UiRenderFrame(benchmark::State& state, engine::Renderer::OffscreenSize size, bool changed) {
    engine::Engine e({.workerThreads = 1, .seed = 1});
    auto& renderer = e.GetService<engine::Renderer>();
    renderer.AttachOffscreen(540, 960, size);
    UiScreen screen(e);
    e.Frame(1 / 60.0f);
    // This first draw composites the masks before the counters are read, which keeps that work out
    // of the reported figures.
    renderer.DrawFrame();
    int before = screen.Compositions();
    long drawn = renderer.FramesDrawn();
    for (auto _ : state) {
        // Without this call nothing differs between iterations, and framesDrawn then shows how
        // many of the DrawFrame calls the renderer counted as drawn.
        if (changed) renderer.Invalidate();
        renderer.DrawFrame();
    }
    // Compositions and framesDrawn are totals over the whole loop, not per iteration; drawCalls is
    // the renderer's value as it stands after the last call.
    state.counters["compositions"] = screen.Compositions() - before;
    state.counters["drawCalls"] = renderer.DrawCalls();
    state.counters["framesDrawn"] = double(renderer.FramesDrawn() - drawn);
}
BENCHMARK_CAPTURE(BM_UiRenderFrame, Canvas, engine::Renderer::OffscreenSize::Canvas, true)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_UiRenderFrame, Window540, engine::Renderer::OffscreenSize::Window, true)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_UiRenderFrame, Unchanged, engine::Renderer::OffscreenSize::Window, false)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One masked piece's photo moves every frame: exactly that piece composites again.
void BM_UiRenderFrameOneMaskChanging(benchmark::State& state) {
    engine::Engine e({.workerThreads = 1, .seed = 1});
    auto& renderer = e.GetService<engine::Renderer>();
    renderer.AttachOffscreen();
    UiScreen screen(e);
    e.Frame(1 / 60.0f);
    renderer.DrawFrame();
    int before = screen.Compositions();
    float x = 0;
    for (auto _ : state) {
        // Runs 1, 2, up to 41, then 0 and up again, so the position differs from the previous one
        // in every iteration, the first included.
        x = x > 40 ? 0 : x + 1;
        screen.photos[0]->transform.SetLocalPosition({x, 0, 0});
        renderer.DrawFrame();
    }
    // Divided by the iterations, this comes to 1 when just the moved piece composites again.
    state.counters["compositionsPerFrame"] =
        benchmark::Counter(double(screen.Compositions() - before) / double(state.iterations()));
}
BENCHMARK(BM_UiRenderFrameOneMaskChanging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The static is encoded on the first call only; later callers get a copy, so encoding never falls
// inside a timed loop.
std::vector<std::uint8_t> PhotoJpeg() {
    static std::vector<std::uint8_t> jpeg = Photo(1024)->EncodeJpeg(90);
    return jpeg;
}

// A 1024x1024 photo decoded through the worker pool, completion on the main thread.
void BM_JpegDecodeWorker(benchmark::State& state) {
    engine::Engine e({.workerThreads = 2, .seed = 1});
    auto jpeg = PhotoJpeg();
    for (auto _ : state) {
        bool done = false;
        // The callback writes to a local of this iteration by reference, so the iteration must not
        // end before it has run. The loop below waits for that.
        engine::Texture::DecodeAsync(jpeg, {engine::Owner::Unowned(), [&](std::shared_ptr<engine::Texture> t) {
            done = true;
            benchmark::DoNotOptimize(t);
        }});
        while (!done) {
            // Draining the queue runs completions on this thread, which is why a plain bool is
            // enough. When there was nothing to run, the thread gives way to the workers.
            if (e.Queue().Drain() == 0) std::this_thread::yield();
        }
    }
}
// Real time is used because the decoding happens on another thread, whose work this thread's CPU
// time would not include.
BENCHMARK(BM_JpegDecodeWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same photo decoded into a texture on this thread.
void BM_JpegDecodeSync(benchmark::State& state) {
    auto jpeg = PhotoJpeg();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Texture::Decode(jpeg));
}
BENCHMARK(BM_JpegDecodeSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same photo through a bare IMG_Load_RW on this thread.
void BM_JpegDecodeBare(benchmark::State& state) {
    auto jpeg = PhotoJpeg();
    for (auto _ : state) {
        SDL_RWops* rw = SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size()));
        // The 1 tells SDL_image to close the stream itself, so only the surface is left to free.
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_JpegDecodeBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The floor for a decode to RGBA: bare TurboJPEG on this thread, into one buffer reserved up front
// and reused, so that no allocation or first touch of fresh pages is counted.
void BM_JpegDecodeTurboBare(benchmark::State& state) {
    auto jpeg = PhotoJpeg();
    tjhandle tj = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // The header supplies the dimensions that size the buffer: 1024 x 1024 x 4 = 4,194,304 bytes.
    // The vector zeroes them here, so the pages are already touched when timing starts.
    tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace);
    std::vector<unsigned char> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (auto _ : state) {
        if (tjDecompress2(tj, jpeg.data(), jpeg.size(), rgba.data(), width, width * 4, height, TJPF_RGBA, 0) != 0)
            state.SkipWithError(tjGetErrorStr2(tj));
        benchmark::DoNotOptimize(rgba.data());
        // Makes the compiler treat the buffer's contents as read, so the decoded pixels count as
        // used.
        benchmark::ClobberMemory();
    }
    tjDestroy(tj);
}
BENCHMARK(BM_JpegDecodeTurboBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
