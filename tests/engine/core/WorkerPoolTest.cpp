/*
 * Checks a pool of worker threads from its callers' side. Run hands over a single task, RunThen a
 * work with a completion for a MainThreadQueue, and ParallelFor splits a loop in which the calling
 * thread takes part. Much of it concerns failures: an exception in a task is logged, one in a work
 * still ends its job, and one in a loop part is passed to the caller. The last test counts the
 * threads of the process to show when they are started.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"

TEST(WorkerPoolTest, ParallelForRunsEveryPartOnceEvenWhileEveryWorkerIsBusy) {
    engine::WorkerPool pool(2);
    std::vector<std::atomic<int>> runs(500);
    pool.ParallelFor(static_cast<int>(runs.size()), [&](int i) { runs[std::size_t(i)].fetch_add(1); });
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "part " << i;

    // Both workers wait on a long job: the calling thread does every part itself and returns,
    // and the helpers that start later find nothing left to run.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Each job holds its own copy of the shared future, so the shared state stays valid although
    // the local promise is destroyed before the pool.
    for (int i = 0; i < 2; ++i) pool.Run([released] { released.wait(); });
    std::vector<std::thread::id> ranOn(40);
    // Each part writes only its own slot, so the plain vector needs no lock.
    pool.ParallelFor(static_cast<int>(ranOn.size()), [&](int i) { ranOn[std::size_t(i)] = std::this_thread::get_id(); });
    for (std::size_t i = 0; i < ranOn.size(); ++i) EXPECT_EQ(ranOn[i], std::this_thread::get_id()) << "part " << i;
    // Without this the two workers would never finish their jobs.
    release.set_value();
}

TEST(WorkerPoolTest, ATaskThatThrowsIsLoggedAndTheWorkerGoesOnWithTheNext) {
    engine::LogCapture log;
    std::promise<void> next;
    std::future<void> nextRan = next.get_future();
    {
        engine::WorkerPool pool(1);
        pool.Run([] { throw std::runtime_error("the disk said no"); });
        // Not derived from std::exception, so there is no message to log; this is the entry that
        // says "unknown type".
        pool.Run([] { throw 7; });
        // The only worker has to survive both throws to get here.
        pool.Run([&] { next.set_value(); });
        ASSERT_EQ(nextRan.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the worker is gone";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("the disk said no"));
    EXPECT_TRUE(log.Contains("unknown type"));
}

TEST(WorkerPoolTest, AWorkThatThrowsStillEndsItsJobAndGivesItsCompletionTheEmptyResult) {
    engine::MainThreadQueue queue;
    engine::LogCapture log;
    std::vector<std::optional<int>> got;
    {
        // One worker, so that the completions come in the order the works were given.
        engine::WorkerPool pool(1);
        auto keep = [&](std::optional<int> r) { got.push_back(r); };
        pool.RunThen<std::optional<int>>(
            queue, []() -> std::optional<int> { throw std::runtime_error("unreadable"); }, keep);
        pool.RunThen<std::optional<int>>(queue, [] { return std::optional<int>(3); }, keep);
        // The failed job must count as finished too, or this wait would run into its timeout.
        ASSERT_TRUE(queue.WaitForCompletions(10)) << "a job whose work threw never ended";
    }
    EXPECT_EQ(queue.Drain(), 2);
    // The work that threw has no value to pass on, so its completion receives a
    // default-constructed optional, which is nullopt.
    EXPECT_EQ(got, (std::vector<std::optional<int>>{std::nullopt, 3}));
    EXPECT_EQ(queue.InFlight(), 0);
    EXPECT_TRUE(log.Contains("unreadable"));
}

TEST(WorkerPoolTest, APartThatThrowsReachesTheCallerOfParallelForOnceEveryOtherPartHasRun) {
    engine::WorkerPool pool(3);
    std::vector<std::atomic<int>> runs(400);
    auto body = [&](int i) {
        runs[std::size_t(i)].fetch_add(1);
        // Of 400 parts, 7, 107, 207 and 307 throw.
        if (i % 100 == 7) throw std::runtime_error("part " + std::to_string(i));
    };
    try {
        pool.ParallelFor(static_cast<int>(runs.size()), body);
        ADD_FAILURE() << "the failure of a part was lost";
    } catch (const std::runtime_error& e) {
        // Only one of the four exceptions arrives, and which one depends on timing, so just the
        // start of the message is checked.
        EXPECT_EQ(std::string(e.what()).rfind("part ", 0), 0u) << e.what();
    }
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "part " << i;
    // A failed loop must leave the pool usable for the next one.
    std::atomic<int> after{0};
    pool.ParallelFor(50, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 50);
}

namespace worker_pool_threads {

// The threads of this process, as the system counts them.
std::size_t ThreadCount() {
    std::size_t n = 0;
    // Linux lists one directory entry here for each thread of the process.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(WorkerPoolTest, ThreadsStartWithTheFirstJobAndNotBefore) {
    // Compared relative to this count, since the process may already have other threads.
    const std::size_t before = ThreadCount();
    engine::WorkerPool pool(3);
    // A single part needs no helper: the caller runs it.
    int ran = 0;
    pool.ParallelFor(1, [&](int) { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ThreadCount(), before) << "a pool that was handed no job started threads";
    std::promise<void> done;
    pool.Run([&done] { done.set_value(); });
    done.get_future().wait();
    // The first job starts all three workers at once, not one per job.
    EXPECT_EQ(ThreadCount(), before + 3);
    pool.Run([] {});
    EXPECT_EQ(ThreadCount(), before + 3) << "a second job started more threads";
}

}  // namespace worker_pool_threads
