#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine {

// Waiting on the wall clock. A desktop thread simply blocks. The browser's main thread must not:
// what it waits for (the answers to its downloads, input, the showing of the last frame) comes
// through the page's own event loop, so there it gives its time back to the browser meanwhile.
class HostWait {
public:
    static void Sleep(double seconds);
    // Waits until ready() holds (called with lock held) or the timeout passes; true when it holds.
    static bool Until(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, double timeoutSeconds,
                      const std::function<bool()>& ready);
    // Between two frames of a run. A browser shows a window's frame only once it has its turn, so
    // a window gives it one after every frame, and a run without one at least every few
    // milliseconds; the desktop needs no such turns.
    static void BetweenFrames(bool window);
};

}  // namespace engine
