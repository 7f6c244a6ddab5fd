/*
 * Refills a stream buffer from a file descriptor in short polls, and ends the stream when a refill
 * finds a stop signal recorded.
 */
#include "engine/app/StopAwareInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/app/StopSignals.h"

namespace engine {

namespace {
// How long a wait for input goes before the signals are looked at again.
constexpr int kPollMilliseconds = 50;
}  // namespace

StopAwareInput::StopAwareInput(int fd) : std::istream(&buffer_), buffer_(fd) {}

StopAwareInput::Buffer::int_type StopAwareInput::Buffer::underflow() {
    // Bytes already buffered are still handed out after a signal; only the next refill ends the
    // stream.
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        if (StopSignals::Received() != 0) return traits_type::eof();
        pollfd wait{fd_, POLLIN, 0};
        const int ready = ::poll(&wait, 1, kPollMilliseconds);
        if (ready < 0 && errno != EINTR) return traits_type::eof();
        if (ready <= 0) continue;
        const ssize_t got = ::read(fd_, bytes_, sizeof bytes_);
        // An interrupted read goes round again, so the signal check decides whether the stream
        // ends.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return traits_type::eof();
        setg(bytes_, bytes_, bytes_ + got);
        return traits_type::to_int_type(*gptr());
    }
}

}  // namespace engine
