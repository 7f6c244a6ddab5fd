#include "server/ConnectionThreads.h"

namespace jigsaw::content {

ConnectionThreads::ConnectionThreads(std::size_t maxThreads) : maxThreads_(maxThreads > 0 ? maxThreads : 1) {}

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::enqueue(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    Reap();
    if (running_ >= maxThreads_) {
        waiting_.push_back(std::move(task));
        return;
    }
    ++running_;
    // The worker touches its entry only under the mutex, which is held until the thread is stored.
    auto self = workers_.emplace(workers_.end());
    self->thread = std::thread(&ConnectionThreads::Work, this, self, std::move(task));
}

void ConnectionThreads::Work(std::list<Worker>::iterator self, std::function<void()> task) {
    for (;;) {
        task();
        const std::lock_guard lock(mutex_);
        if (waiting_.empty()) {
            --running_;
            self->done = true;
            return;
        }
        task = std::move(waiting_.front());
        waiting_.pop_front();
    }
}

void ConnectionThreads::Reap() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        // It has left the loop; what is left of it needs no lock.
        it->thread.join();
        it = workers_.erase(it);
    }
}

void ConnectionThreads::shutdown() {
    // Called once the server accepts no more connections, so nothing is added meanwhile; the
    // workers need the mutex to finish, so it is not held while joining.
    for (Worker& worker : workers_)
        if (worker.thread.joinable()) worker.thread.join();
    const std::lock_guard lock(mutex_);
    workers_.clear();
}

}  // namespace jigsaw::content
