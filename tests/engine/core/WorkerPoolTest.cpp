#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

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
    for (int i = 0; i < 2; ++i) pool.Run([released] { released.wait(); });
    std::vector<std::thread::id> ranOn(40);
    pool.ParallelFor(static_cast<int>(ranOn.size()), [&](int i) { ranOn[std::size_t(i)] = std::this_thread::get_id(); });
    for (std::size_t i = 0; i < ranOn.size(); ++i) EXPECT_EQ(ranOn[i], std::this_thread::get_id()) << "part " << i;
    release.set_value();
}
