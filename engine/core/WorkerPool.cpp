/*
 * Runs queued jobs on worker threads that take them from one deque under one mutex. Run queues a
 * job and wakes a worker; ParallelFor uses Run to bring in helpers that share an atomic index with
 * the calling thread. Destruction sets the stop flag, and the workers empty the queue before they
 * end.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) : threadCount_(std::max(threads, 0)) {}

void WorkerPool::StartThreads() {
    if (!threads_.empty()) return;
    for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker between testing the condition and sleeping cannot
        // miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(work));
        StartThreads();
    }
    wake_.notify_one();
}

void WorkerPool::ParallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0) return;
    // Shared with the helpers: one that starts after all parts were taken finds none left and
    // never touches body, which is gone by then.
    struct Parts {
        const std::function<void(int)>* body;
        int count;
        std::atomic<int> next{0};
        std::atomic<int> done{0};
        std::mutex mutex;
        std::condition_variable finished;
        std::exception_ptr failure;  // the first part's that threw, under mutex
    };
    auto parts = std::make_shared<Parts>();
    parts->body = &body;
    parts->count = count;
    auto take = [](Parts& p) {
        int ran = 0;
        for (int i = p.next.fetch_add(1); i < p.count; i = p.next.fetch_add(1)) {
            try {
                (*p.body)(i);
            } catch (...) {
                std::lock_guard lock(p.mutex);
                if (!p.failure) p.failure = std::current_exception();
            }
            ++ran;
        }
        // The thread whose batch brings done up to count notifies: with count 5, batches of 3 and
        // 2 end at 3 + 2 = 5. Taking the mutex first keeps the notice from falling between the
        // caller's test and its wait.
        if (ran > 0 && p.done.fetch_add(ran) + ran == p.count) {
            std::lock_guard lock(p.mutex);
            p.finished.notify_all();
        }
    };
    // The caller takes parts as well, so 8 threads and 3 parts queue only 2 helpers.
    int helpers = std::min(threadCount_, count - 1);
    for (int i = 0; i < helpers; ++i) Run([parts, take] { take(*parts); });
    take(*parts);
    std::unique_lock lock(parts->mutex);
    parts->finished.wait(lock, [&] { return parts->done.load() == count; });
    if (parts->failure) std::rethrow_exception(parts->failure);
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Reached only when stopping with nothing left, so jobs already queued still run.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
            LogEscaped();
        }
    }
}

void WorkerPool::LogEscaped() {
    try {
        // Rethrows the exception being handled to learn its type; with none in flight this would
        // end the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A worker's task failed: ") + e.what());
    } catch (...) {
        Log::Error("A worker's task failed with an exception of an unknown type");
    }
}

}  // namespace engine
