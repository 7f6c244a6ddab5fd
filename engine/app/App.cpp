#include "engine/app/App.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include "engine/app/BrowserPage.h"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/app/StopSignals.h"
#include "engine/app/Window.h"
#include "engine/anim/SkeletonData.h"
#include "engine/async/TweenRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/HostWait.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryLedger.h"
#include "engine/gfx/PixelBufferPool.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Database.h"
#include "engine/io/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Keys.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskCompositor.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Pictures come and go by the megabyte (a photo is 4 MiB). glibc raises its mapping threshold each
// time such a block is freed, after which pictures are carved out of the heap and of each decode
// worker's arena, whose holes a picture of another size cannot reuse: resident memory then grows
// level after level. A fixed threshold keeps every large block in a mapping of its own, returned to
// the system when it is freed; the pixel buffers that each board needs again at the same sizes are
// kept instead by the PixelBufferPool, within its budget.
#if defined(__EMSCRIPTEN__)
// How often an idle page looks for input between the browser's turns.
constexpr double kBrowserEventLook = 0.004;
#endif

void KeepLargeBlocksInTheirOwnMappings() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// The engine's own holders in the memory ledger; the game adds its caches.
void AddEngineHolders(Engine& engine, const Owner& owner) {
    auto& ledger = engine.GetService<MemoryLedger>();
    ledger.Add(owner, [] {
        MemoryLedger::Lines lines;
        for (auto& [folder, bytes] : Sprite::AssetBytesByFolder()) lines.push_back({"sprite assets in " + folder + "/", bytes});
        return lines;
    });
    ledger.Add(owner, "character atlases", [] { return SkeletonData::CachedPageBytes(); });
    ledger.Add(owner, [&engine] {
        std::size_t text = 0, masked = 0;
        for (Component* c : engine.LiveComponents()) {
            if (auto* t = dynamic_cast<Text*>(c)) text += t->LinesBytes();
            if (auto* m = dynamic_cast<Mask*>(c); m && m->Composite()) masked += m->Composite()->Pixels().size();
        }
        auto* compositor = engine.FindService<MaskCompositor>();
        return MemoryLedger::Lines{{"text pictures", text},
                                   {"masked pictures (board pieces)", masked},
                                   {"pictures resampled for masks", compositor ? compositor->ResampledBytes() : 0}};
    });
    ledger.Add(owner, "pooled pixel buffers", [] { return PixelBufferPool::KeptBytes(); });
    ledger.Add(owner, [&engine] {
        Renderer::MemoryUse use = engine.GetService<Renderer>().Memory();
        return MemoryLedger::Lines{{"uploaded textures", use.uploads},
                                   {"spare textures kept for reuse", use.spares},
                                   {"resampled pictures", use.resampled},
                                   {"canvas-size surfaces", use.outputs}};
    });
    ledger.Add(owner, "audio clips", [&engine] {
        auto* audio = engine.FindService<AudioDevice>();
        return audio ? audio->ClipBytes() : 0;
    });
    ledger.Add(owner, "SQLite", [] { return Database::MemoryBytes(); });
}
}  // namespace

App::App(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
    KeepLargeBlocksInTheirOwnMappings();
    AddEngineHolders(engine_, *this);
    auto& renderer = engine_.GetService<Renderer>();
    if (options_.headless) {
        // A headless run never plays sound, even where a sound card exists.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        renderer.AttachOffscreen(options_.width, options_.height);
        previousUrlOpener_ = Application::SetUrlOpener([](const std::string& url) {
            Log::Info("OpenURL: " + url + " (headless: no browser opened)");
            return true;
        });
    } else {
        // The first frame goes to the screen before the network is set up for what it asked.
        engine_.GetService<HttpClient>().Hold();
        holdingRequests_ = true;
        window_ = std::make_unique<Window>(options_.title, options_.width, options_.height, [this] { EndWithoutDisplay(); });
        renderer.AttachWindow(window_->Handle());
        window_->Show();
        // F11, from the keyboard or a script, puts the window in full screen and back.
        engine_.GetService<EventSystem>().SetUnusedKeyHandler([this](const KeyEventData& key) {
            if (key.key == Key::F11) window_->ToggleFullscreen();
        });
        // A completion posted from another thread wakes a loop that waits for events.
        wakeEvent_ = SDL_RegisterEvents(1);
        if (wakeEvent_ != std::uint32_t(-1)) {
            engine_.Queue().SetWakeHandler([type = wakeEvent_] {
                SDL_Event e{};
                e.type = type;
                SDL_PushEvent(&e);
            });
        }
    }
    // After the window: SDL's own handlers for these signals would only ask for the same quit.
    signals_ = std::make_unique<StopSignals>();
#if defined(__EMSCRIPTEN__)
    BrowserPage::Watch(engine_);
#endif
}

App::~App() {
#if defined(__EMSCRIPTEN__)
    BrowserPage::Unwatch();
#endif
    if (window_) {
        engine_.Queue().SetWakeHandler(nullptr);
        if (auto* events = engine_.FindService<EventSystem>()) events->SetUnusedKeyHandler(nullptr);
    }
    // The window renderer must go before its window.
    if (auto* renderer = engine_.FindService<Renderer>()) renderer->Detach();
    if (options_.headless) Application::SetUrlOpener(std::move(previousUrlOpener_));
}

float App::FrameSeconds() const { return 1.0f / static_cast<float>(engine_.TargetFrameRate()); }

int App::StopSignal() const { return StopSignals::Received(); }

void App::Quit() {
    if (!quitSent_) {
        quitSent_ = true;
        engine_.SendApplicationQuit();
    }
    engine_.RequestQuit();
}

int App::Finish(int status) {
    Quit();
    if (exitRule_) status = exitRule_(status);
    if (status == 0 && StopSignal() != 0) status = 128 + StopSignal();
    return status;
}

void App::EndWithoutDisplay() {
    int status = Finish(0);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Nothing may touch the window system again, and unwinding would: the record is saved.
    std::_Exit(status);
}

void App::Step(float seconds) {
    if (int signal = StopSignal(); signal != 0 && !quitSent_) {
        Log::Info("Stopping on signal " + std::to_string(signal));
        Quit();
        return;
    }
    if (window_) PumpEvents();
    if (window_ && window_->Destroyed()) {
        Quit();
        return;
    }
    // What the first frame asked of the network starts with the second, once the first is shown.
    if (holdingRequests_ && shownAFrame_) {
        holdingRequests_ = false;
        engine_.GetService<HttpClient>().Release();
    }
    if (!frameObserver_) {
        engine_.Frame(seconds);
    } else {
        auto start = std::chrono::steady_clock::now();
        engine_.Frame(seconds);
        frameObserver_(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    shownAFrame_ = true;
    HostWait::BetweenFrames(window_ != nullptr);
}

void App::RunFrames(int frames) {
    for (int i = 0; i < frames && !engine_.QuitRequested(); ++i) Step(FrameSeconds());
}

void App::RunSeconds(double seconds) {
    double end = engine_.GetTime().UnscaledNow() + seconds - 1e-6;
    while (engine_.GetTime().UnscaledNow() < end && !engine_.QuitRequested()) Step(FrameSeconds());
}

double App::IdleWait() const {
    if (holdingRequests_) return 0;
    auto* renderer = engine_.FindService<Renderer>();
    if (!renderer || !renderer->Attached() || renderer->DrewLastFrame()) return 0;
    if (auto* tweens = engine_.FindService<TweenRunner>(); tweens && tweens->Count() > 0) return 0;
    return std::min(engine_.IdleSeconds(), kMaxIdleSeconds);
}

bool App::WaitForEvent(double seconds) {
#if defined(__EMSCRIPTEN__)
    // SDL's own wait would sleep inside SDL; in a browser the loop takes its turns itself.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        HostWait::Sleep(kBrowserEventLook);
    }
#else
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000))) == 1;
#endif
}

int App::Run(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double waited = 0;
    while (!engine_.QuitRequested()) {
        if (!window_) {
            if (maxSeconds > 0 && engine_.GetTime().UnscaledNow() >= maxSeconds) break;
            Step(FrameSeconds());
            continue;
        }
        auto frameStart = Clock::now();
        float elapsed = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        // A frame after a stall (a dragged window, a debugger) must not jump the game ahead; time
        // spent waiting on purpose for the next timer is not a stall.
        float longest = 0.25f + static_cast<float>(waited);
        Step(std::min(elapsed, longest));
        waited = IdleWait();
        if (waited > 0) {
            WaitForEvent(waited);
            continue;
        }
        auto budget = std::chrono::duration<float>(FrameSeconds());
        auto spent = Clock::now() - frameStart;
        if (spent < budget) HostWait::Sleep(std::chrono::duration<double>(budget - spent).count());
    }
    Quit();
    return 0;
}

void App::PumpEvents() {
    auto& input = engine_.GetService<InputQueue>();
    auto& renderer = engine_.GetService<Renderer>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Quit(); break;
        case SDL_SYSWMEVENT: window_->HandleEvent(e); break;
        case SDL_APP_WILLENTERBACKGROUND: engine_.SendApplicationPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine_.SendApplicationPause(false); break;
        case SDL_RENDER_TARGETS_RESET: renderer.Invalidate(); break;
        case SDL_RENDER_DEVICE_RESET: renderer.ResetDevice(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                renderer.Invalidate();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.SendApplicationFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.SendApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.SendApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine_.SendApplicationPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                input.Push({InputEvent::Kind::PointerDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                input.Push({InputEvent::Kind::PointerUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.Push({InputEvent::Kind::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The finger that touches while no other does is the pointer until it lifts. Phones and
            // browsers number their fingers as they like: the first is not always 0.
            if (e.type == SDL_FINGERDOWN && !pointerFinger_) pointerFinger_ = e.tfinger.fingerId;
            if (pointerFinger_ != e.tfinger.fingerId) break;
            if (e.type == SDL_FINGERUP) pointerFinger_.reset();
            // Touch coordinates are 0..1 of the window.
            Vec2 p{e.tfinger.x * static_cast<float>(window_->Width()), e.tfinger.y * static_cast<float>(window_->Height())};
            auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                        : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                 : InputEvent::Kind::PointerMove;
            input.Push({kind, p});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise amounts carry a trackpad's fractions. They already go the way the
            // player set the system to scroll ("natural" or not), so a flipped direction stays.
            InputEvent wheel{InputEvent::Kind::Wheel, {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)}};
            wheel.wheel = {e.wheel.preciseX, e.wheel.preciseY};
            input.Push(wheel);
            break;
        }
        case SDL_KEYDOWN:
            // A held key presses once: a held Return must not press the next panel's button too.
            if (e.key.repeat) break;
            if (auto key = KeyInput(e.key.keysym.sym, e.key.keysym.mod)) input.Push(*key);
            break;
        default: break;
        }
    }
}

}  // namespace engine
