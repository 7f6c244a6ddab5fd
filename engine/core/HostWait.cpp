/*
 * Sleep and Until pick their wait on each call: a browser build's main thread goes through
 * emscripten_sleep, which lets the page's event loop run, while other threads and desktop builds
 * block in the standard library. Until keeps the condition-variable contract on both paths,
 * returning with the lock held. BetweenFrames does nothing outside a browser build.
 */
#include "engine/core/HostWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/threading.h>
#endif

namespace engine {

namespace {
using WallClock = std::chrono::steady_clock;

#if defined(__EMSCRIPTEN__)
// The longest a run without a window keeps the browser waiting.
constexpr std::chrono::milliseconds kLongestTurnGap{10};

bool OnBrowserThread() { return emscripten_is_main_browser_thread(); }
#endif
}  // namespace

void HostWait::Sleep(double seconds) {
#if defined(__EMSCRIPTEN__)
    if (OnBrowserThread()) {
        // Clamped before the cast because a negative double has no defined unsigned value;
        // fractions of a millisecond are dropped, so 0.0015 s sleeps 1 ms.
        emscripten_sleep(static_cast<unsigned>(std::max(0.0, seconds) * 1000));
        return;
    }
#endif
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool HostWait::Until(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, double timeoutSeconds,
                     const std::function<bool()>& ready) {
#if defined(__EMSCRIPTEN__)
    if (OnBrowserThread()) {
        auto deadline = WallClock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (!ready()) {
            if (WallClock::now() >= deadline) return false;
            // Whoever makes ready() true needs this mutex, so it is free during the sleep and held
            // again for the next check.
            lock.unlock();
            emscripten_sleep(1);
            lock.lock();
        }
        return true;
    }
#endif
    return wake.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), ready);
}

void HostWait::BetweenFrames([[maybe_unused]] bool window) {
#if defined(__EMSCRIPTEN__)
    static WallClock::time_point lastTurn = WallClock::now();
    // Without a window, calls at 4 and 8 ms after the last turn return at once and one at 12 ms
    // yields.
    if (!window && WallClock::now() - lastTurn < kLongestTurnGap) return;
    emscripten_sleep(0);
    lastTurn = WallClock::now();
#endif
}

}  // namespace engine
