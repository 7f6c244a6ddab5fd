#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue;

// A small pool for work that would stall a frame (image decoding, asset parsing). Its threads
// start with the first job: a process with threads pays for a lock in every stdio call, and the
// window system's start reads its key tables a character at a time, so a launch that opens its
// window before any work is handed out keeps that cost away from its first frame.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // A job that throws is logged and ends there; the worker goes on with the next one.
    void Run(std::function<void()> work);

    // Runs body(0) .. body(count - 1) on this thread and on the workers that are free, and returns
    // when all have run. The calling thread takes parts too, so the call finishes even while every
    // worker is busy with a long job; parts must not depend on each other. A part that throws
    // leaves the others to run; once all have ended, the first exception is thrown on from here,
    // as a loop on this thread would have thrown it.
    void ParallelFor(int count, const std::function<void(int)>& body);

    // Runs work on a worker and then done on the main thread, counted as a job in flight. A work
    // that throws is logged and done receives Result{}, so that a default Result must mean failure
    // (nothing, false, null).
    template <class Result>
    void RunThen(MainThreadQueue& queue, std::function<Result()> work, std::function<void(Result)> done);

private:
    // Under the mutex: the threads, unless they run already.
    void StartThreads();
    void Loop();
    // Logs the exception being handled; called from a catch block.
    static void LogEscaped();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    const int threadCount_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine

#include "engine/core/MainThreadQueue.h"

#include <memory>

namespace engine {

template <class Result>
void WorkerPool::RunThen(MainThreadQueue& queue, std::function<Result()> work, std::function<void(Result)> done) {
    queue.BeginJob();
    Run([&queue, work = std::move(work), done = std::move(done)]() mutable {
        std::shared_ptr<Result> result;
        try {
            result = std::make_shared<Result>(work());
        } catch (...) {
            LogEscaped();
            result = std::make_shared<Result>();
        }
        queue.PostCompletion([result, done = std::move(done)]() mutable { done(std::move(*result)); });
    });
}

}  // namespace engine
