/*
 * One thread polls the sockets of connections that owe a request head and hands each on through
 * ready_ once its head is complete. Add and Stop, called from other threads, only change added_
 * and stopped_ under the mutex and then write to the eventfd to end the poll. The list of waiting
 * connections is local to Loop, so reading and deadlines need no lock. Dropping an entry releases
 * its connection, which closes the socket unless someone else still holds it.
 */
#include "server/HeadReader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace jigsaw::content {

HeadReader::HeadReader(Limits limits, Ready ready)
    : limits_(limits), ready_(std::move(ready)), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0) throw std::runtime_error("cannot create the connection reader's wake-up descriptor");
    thread_ = std::thread(&HeadReader::Loop, this);
}

HeadReader::~HeadReader() {
    // Joins the thread first, so the loop cannot poll the descriptor after it is closed.
    Stop();
    ::close(wakeFd_);
}

void HeadReader::Add(std::shared_ptr<ClientConnection> connection) {
    {
        const std::lock_guard lock(mutex_);
        if (stopped_) return;
        added_.push_back(std::move(connection));
    }
    // The eventfd keeps its count until read, so an Add that lands between Admit and the poll
    // still wakes that poll.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void HeadReader::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    const std::lock_guard lock(mutex_);
    added_.clear();
}

void HeadReader::Admit(std::vector<Waiting>& waiting) {
    std::vector<std::shared_ptr<ClientConnection>> added;
    {
        const std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and lets ready_ run without it.
        added.swap(added_);
    }
    const Clock::time_point now = Clock::now();
    for (std::shared_ptr<ClientConnection>& connection : added) {
        // A request sent right behind the one just answered may be here already.
        if (connection->HeadComplete()) {
            ready_(std::move(connection));
            continue;
        }
        const bool begun = connection->Begun();
        waiting.push_back({std::move(connection), now + (begun ? limits_.head : limits_.idle), begun});
    }
}

bool HeadReader::Advance(Waiting& entry, Clock::time_point now) {
    switch (entry.connection->Receive(limits_.maxHeadBytes)) {
        case ClientConnection::Head::Complete:
            ready_(std::move(entry.connection));
            return false;
        case ClientConnection::Head::TooLarge:
            entry.connection->Refuse(431, "Request Header Fields Too Large");
            return false;
        case ClientConnection::Head::Closed:
            return false;
        case ClientConnection::Head::Partial:
            break;
    }
    // The deadline moves only once, at the first bytes; later ones do not extend it, so a
    // trickling client still runs out of time.
    if (!entry.begun && entry.connection->Begun()) {
        entry.begun = true;
        entry.deadline = now + limits_.head;
    }
    return true;
}

void HeadReader::Loop() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> watched;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopped_) return;
        }
        Admit(waiting);

        // The wake-up descriptor takes slot 0, so waiting[i] is watched[i + 1].
        watched.assign(1, pollfd{wakeFd_, POLLIN, 0});
        Clock::time_point soonest = Clock::time_point::max();
        for (const Waiting& entry : waiting) {
            watched.push_back({entry.connection->socket(), POLLIN, 0});
            soonest = std::min(soonest, entry.deadline);
        }
        int timeoutMs = -1;
        if (!waiting.empty()) {
            // Rounded up, since 0.4 ms cut to 0 would make the poll spin until the deadline. A
            // passed deadline gives 0, because a negative timeout would wait forever.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
            timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        // Should the wait fail, nothing is marked ready and the round only enforces the deadlines.
        ::poll(watched.data(), watched.size(), timeoutMs);
        if (watched[0].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t taken = ::read(wakeFd_, &count, sizeof count);
        }

        const Clock::time_point now = Clock::now();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            Waiting& entry = waiting[i];
            // After a false Advance the connection may have been moved away, so the entry is not
            // touched again.
            bool stays = watched[i + 1].revents == 0 || Advance(entry, now);
            if (stays && now >= entry.deadline) {
                if (entry.begun) entry.connection->Refuse(408, "Request Timeout");
                stays = false;
            }
            // Closes gaps in order: if the second of three leaves, the third moves to index 1 and
            // the erase drops the last slot.
            if (stays && kept != i) waiting[kept] = std::move(entry);
            if (stays) ++kept;
        }
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(kept), waiting.end());
    }
}

}  // namespace jigsaw::content
