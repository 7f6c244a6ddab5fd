#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace jigsaw::content {

// The server's workers: each request whose head has arrived is one task. A pool of a fixed number
// of workers lets a few requests that take long (a held or delayed one) make every later request
// wait behind them; here each request gets a thread of its own, up to a limit, and only beyond
// that do requests wait for a free thread.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t maxThreads);
    ~ConnectionThreads() override;
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    void enqueue(std::function<void()> task) override;
    // Lets the running and waiting tasks finish, then returns.
    void shutdown() override;

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };

    void Work(std::list<Worker>::iterator self, std::function<void()> task);
    // Joins the threads that have finished; the mutex is held.
    void Reap();

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::list<Worker> workers_;
    std::deque<std::function<void()>> waiting_;
    std::size_t running_ = 0;
};

}  // namespace jigsaw::content
