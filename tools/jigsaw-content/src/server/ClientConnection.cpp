/*
 * Collects a request head from a socket without blocking and then plays the stream that httplib
 * reads it from and writes the answer to. Receive fills the buffer until a head is complete, read
 * hands out that head's bytes, and FinishRequest drops them and readies the next one. Scanning,
 * reading and erasing share the buffer and its three positions, with consumed_ never above
 * headEnd_.
 */
#include "server/ClientConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace jigsaw::content {

namespace {

// Leaves ip and port untouched when the call fails or the address is neither IPv4 nor IPv6.
void SocketAddress(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(socket, raw, &length) : ::getsockname(socket, raw, &length)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    } else {
        return;
    }
    ip = text;
}

}  // namespace

ClientConnection::ClientConnection(socket_t socket, std::size_t requests, std::chrono::microseconds writeTimeout)
    : socket_(socket), requestsLeft_(requests), writeTimeout_(writeTimeout) {}

// The object owns the socket, so nothing else may close it.
ClientConnection::~ClientConnection() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
}

// Reads until the head is complete or nothing more is waiting. After Partial, call it again once
// the socket has data; what has arrived is kept. The limit is tested before each recv, so a head
// already in the buffer is answered without touching the socket, and an endless one is cut off at
// most one chunk past the limit.
ClientConnection::Head ClientConnection::Receive(std::size_t maxHeadBytes) {
    char chunk[16 * 1024];
    for (;;) {
        if (headEnd_ > maxHeadBytes) return Head::TooLarge;
        if (headEnd_ > 0) return Head::Complete;
        if (buffer_.size() > maxHeadBytes) return Head::TooLarge;
        const ssize_t received = ::recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (received > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(received));
            FindHeadEnd();
        } else if (received == 0) {
            return Head::Closed;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Head::Partial;
        } else if (errno != EINTR) {
            return Head::Closed;
        }
    }
}

// Expects headEnd_ to be 0 and leaves it so when no empty line is found. scanned_ remembers where
// to go on, so a head arriving in small pieces isn't searched from the start each time.
void ClientConnection::FindHeadEnd() {
    // httplib ends a head at the first empty line; a line it will read ends in LF, and the empty
    // line is CRLF or, for a client using bare LF throughout, LF (httplib then refuses the request).
    for (std::size_t i = scanned_; i < buffer_.size(); ++i) {
        if (buffer_[i] != '\n') continue;
        if (i + 1 < buffer_.size() && buffer_[i + 1] == '\n') {
            headEnd_ = i + 2;
            return;
        }
        if (i + 2 < buffer_.size() && buffer_[i + 1] == '\r' && buffer_[i + 2] == '\n') {
            headEnd_ = i + 3;
            return;
        }
        if (i + 2 >= buffer_.size()) {
            // The bytes that would tell are still to come: look here again next time.
            scanned_ = i;
            return;
        }
    }
    scanned_ = buffer_.size();
}

// Tries once, without waiting, and ignores the result, so a slow client can't hold up the caller.
// Closing is left to the destructor.
void ClientConnection::Refuse(int status, const char* reason) {
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(socket_, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

// Returns whether the connection may serve another request. The positions must be reset before the
// new scan, because they describe the head just erased.
bool ClientConnection::FinishRequest() {
    buffer_.erase(0, headEnd_);
    scanned_ = 0;
    headEnd_ = 0;
    consumed_ = 0;
    // A request sent right behind the last may already be here whole.
    FindHeadEnd();
    // The test keeps an unsigned zero from wrapping to a huge allowance.
    if (requestsLeft_ > 0) --requestsLeft_;
    return requestsLeft_ > 0;
}

bool ClientConnection::is_readable() const { return consumed_ < headEnd_; }

bool ClientConnection::is_writable() const {
    pollfd target{socket_, POLLOUT, 0};
    // Rounds down to whole milliseconds, so less than one means a check without waiting. An
    // interrupted poll starts the full time again.
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(writeTimeout_);
    int ready = 0;
    do {
        ready = ::poll(&target, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    return ready == 1 && (target.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

// Serves buffered bytes and stops at the head's end, so a request sent behind it isn't handed out
// early; from there on it returns 0.
ssize_t ClientConnection::read(char* ptr, size_t size) {
    const std::size_t count = std::min(size, headEnd_ - consumed_);
    std::memcpy(ptr, buffer_.data() + consumed_, count);
    consumed_ += count;
    return static_cast<ssize_t>(count);
}

// May send less than size; the caller has to go by the returned count. MSG_NOSIGNAL turns a closed
// peer into -1 instead of a SIGPIPE that would by default end the process.
ssize_t ClientConnection::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
        sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ClientConnection::get_remote_ip_and_port(std::string& ip, int& port) const { SocketAddress(socket_, true, ip, port); }

void ClientConnection::get_local_ip_and_port(std::string& ip, int& port) const { SocketAddress(socket_, false, ip, port); }

socket_t ClientConnection::socket() const { return socket_; }

}  // namespace jigsaw::content
