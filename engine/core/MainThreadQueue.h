#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The one way back onto the main thread: IO and worker threads post completions here, and the
// engine drains the queue at the start of each frame. It also counts the jobs still in flight so
// that the driver can wait for downloads and decodes to settle.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    // Runs everything posted so far, in order; returns how many ran.
    int Drain();

    // A job that will end with a Post: BeginJob when it is started, EndJob on the main thread
    // once its completion has run.
    void BeginJob() { inFlight_.fetch_add(1); }
    void EndJob() { inFlight_.fetch_sub(1); }
    int InFlight() const { return inFlight_.load(); }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::atomic<int> inFlight_{0};
};

}  // namespace engine
