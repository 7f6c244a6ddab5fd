/*
 * Checks the hand-over from worker threads back to the thread that owns the queue. RunThen runs a
 * work on a WorkerPool and leaves its completion in the MainThreadQueue, where it waits until
 * Drain runs it. WaitForCompletions only waits for works to finish, while InFlight counts a job
 * until its completion has run. The last test follows the same path through the engine's own pool
 * and queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "EngineFixture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"

using engine::MainThreadQueue;

TEST(MainThreadQueueTest, WaitingForCompletionsRunsNoneAndCountsTheJobsStillAtWork) {
    MainThreadQueue queue;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> ran;
    {
        // Two workers, so the job held back below cannot keep the other one from running.
        engine::WorkerPool pool(2);
        pool.RunThen<int>(
            queue,
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return 1;
            },
            [&](int v) { ran.push_back(v); });
        pool.RunThen<int>(
            queue,
            [released] {
                released.wait();
                return 2;
            },
            [&](int v) { ran.push_back(v); });
        EXPECT_EQ(queue.InFlight(), 2);
        // One job is held back: waiting for all of them gives up, waiting for all but one does not.
        EXPECT_FALSE(queue.WaitForCompletions(0.1));
        // The second argument is how many jobs may still be at work: with 1 the held job is
        // tolerated, and the wait ends once the 50 ms job is done.
        ASSERT_TRUE(queue.WaitForCompletions(10, 1));
        EXPECT_TRUE(ran.empty()) << "waiting runs no completion";
        // One work has finished, yet both jobs count, since neither completion has run.
        EXPECT_EQ(queue.InFlight(), 2);
        release.set_value();
        ASSERT_TRUE(queue.WaitForCompletions(10));
        EXPECT_TRUE(ran.empty());
    }
    // The pool is already gone here; finished completions belong to the queue and do not need it.
    EXPECT_EQ(queue.Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.InFlight(), 0);

    // A job that ends without a completion is waited for until the timeout, then ended by hand.
    queue.BeginJob();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.WaitForCompletions(0.05));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    queue.EndJob();
    // With nothing in flight even a timeout of zero succeeds.
    EXPECT_TRUE(queue.WaitForCompletions(0));
}

using PendingWorkTest = EngineTest;

TEST_F(PendingWorkTest, WaitingForPendingWorkFollowsChainedJobsWithoutMovingTheVirtualClock) {
    Frames(1);
    const long frame = engine->GetTime().FrameCount();
    const double now = engine->GetTime().UnscaledNow();
    std::vector<std::string> done;
    auto slow = [](const char* name) {
        return [name] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return std::string(name);
        };
    };
    engine->Workers().RunThen<std::string>(engine->Queue(), slow("first"), [&](std::string first) {
        done.push_back(first);
        // This job does not exist when the wait begins. It is queued by the first completion, so
        // the wait has to run completions and then look for new work again.
        engine->Workers().RunThen<std::string>(engine->Queue(), slow("second"),
                                               [&](std::string second) { done.push_back(second); });
    });
    ASSERT_TRUE(WaitForPendingWork());
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(engine->Queue().InFlight(), 0);
    EXPECT_EQ(engine->GetTime().FrameCount(), frame);
    EXPECT_EQ(engine->GetTime().UnscaledNow(), now);
}
