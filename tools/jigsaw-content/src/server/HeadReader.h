#pragma once

#include "server/ClientConnection.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace jigsaw::content {

// Waits, in one thread, for each of any number of connections to send the head of its next
// request, and hands on each one that has. A connection that sends nothing within the idle time
// is closed; once it has begun, the whole head must come within the head time (or it is answered
// 408) and within the byte cap (or it is answered 431), and it is closed. A client that sends its
// request slowly thus costs a socket and a buffer here, never a thread of its own.
class HeadReader {
public:
    struct Limits {
        std::chrono::milliseconds idle;
        std::chrono::milliseconds head;
        std::size_t maxHeadBytes;
    };
    // Called on the reader's thread with each connection whose head is complete.
    using Ready = std::function<void(std::shared_ptr<ClientConnection>)>;

    HeadReader(Limits limits, Ready ready);
    ~HeadReader();
    HeadReader(const HeadReader&) = delete;
    HeadReader& operator=(const HeadReader&) = delete;

    // Thread-safe. A connection added after Stop is dropped, which closes it.
    void Add(std::shared_ptr<ClientConnection> connection);
    // Thread-safe and idempotent: closes every waiting connection and ends the thread.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        std::shared_ptr<ClientConnection> connection;
        Clock::time_point deadline;
        bool begun = false;
    };

    void Loop();
    // Takes in the connections added since the last round.
    void Admit(std::vector<Waiting>& waiting);
    // Reads what a connection has sent; false once it has left the waiting list.
    bool Advance(Waiting& entry, Clock::time_point now);

    const Limits limits_;
    const Ready ready_;
    int wakeFd_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<ClientConnection>> added_;  // Guarded by mutex_.
    bool stopped_ = false;                                   // Guarded by mutex_.
    std::thread thread_;
};

}  // namespace jigsaw::content
