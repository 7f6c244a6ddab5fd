/*
 * Posted functions gather in pending_ under the mutex, and Drain runs them outside it, so they may
 * post again. A completion is counted as queued until it runs, which lets WaitForCompletions tell
 * finished work from work still going on.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/HostWait.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
        // Copied so that the handler runs without the lock and may use the queue.
        wake = wake_;
    }
    if (wake) wake();
}

bool MainThreadQueue::HasPending() {
    std::lock_guard lock(mutex_);
    return !pending_.empty();
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadQueue::PostCompletion(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wake_;
        pending_.push_back([this, fn = std::move(fn)]() mutable {
            {
                std::lock_guard relock(mutex_);
                // Lowered before EndJob so that the difference never dips too low: with 2 in
                // flight and 1 queued it goes 1, 2, 1.
                --queuedCompletions_;
            }
            EndJob();
            fn();
        });
        ++queuedCompletions_;
    }
    completionPosted_.notify_all();
    if (wake) wake();
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // What the batch posts while running waits for the next Drain.
        batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::WaitForCompletions(double timeoutSeconds, int leftRunning) {
    std::unique_lock lock(mutex_);
    // With 3 in flight and 2 queued, 1 is still at work.
    return HostWait::Until(completionPosted_, lock, timeoutSeconds,
                           [&] { return inFlight_.load() - queuedCompletions_ <= leftRunning; });
}

}  // namespace engine
