#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The one way back onto the main thread: IO and worker threads post completions here, and the
// engine drains the queue at the start of each frame. It also counts the jobs still in flight so
// that the driver and the tests can wait for downloads and decodes to settle.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    // Runs everything posted so far, in order; returns how many ran.
    int Drain();
    // Something was posted since the last drain.
    bool HasPending();
    // Runs on the posting thread after every post, so that an app waiting for events wakes up.
    void SetWakeHandler(std::function<void()> wake);

    // A job that will end with its completion: BeginJob when it is started, PostCompletion (from
    // any thread) once its work is done; the job ends on the main thread as its completion runs.
    // EndJob ends a job whose completion will never come.
    void BeginJob() { inFlight_.fetch_add(1); }
    void PostCompletion(std::function<void()> fn);
    void EndJob() { inFlight_.fetch_sub(1); }
    int InFlight() const { return inFlight_.load(); }

    // Blocks on the wall clock until no more than leftRunning jobs in flight are still at work
    // elsewhere (the rest have queued their completions), or until the timeout; false on timeout.
    // It runs nothing and leaves the virtual clock alone, so that waiting for the network or a
    // decoder costs no frames.
    bool WaitForCompletions(double timeoutSeconds, int leftRunning = 0);

private:
    std::mutex mutex_;
    std::condition_variable completionPosted_;
    std::vector<std::function<void()>> pending_;
    std::function<void()> wake_;
    int queuedCompletions_ = 0;  // posted and not yet run
    std::atomic<int> inFlight_{0};
};

}  // namespace engine
