#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace jigsaw::content {

// One accepted connection, as the stream httplib parses a request from and writes its answer to.
// The head of the next request (request line and header fields, up to the blank line) is read
// ahead into a buffer by Receive; the stream gives httplib that head and nothing past it, so
// httplib never waits on the socket while reading a request. Answers go straight to the socket,
// each write waiting at most the write timeout for room. Destroying it closes the socket.
class ClientConnection : public httplib::Stream {
public:
    enum class Head {
        Complete,  // a whole head is buffered
        Partial,   // the socket holds nothing more for now
        TooLarge,  // more than the allowed bytes came without the head's end
        Closed,    // the client closed the connection or it failed
    };

    // requests: how many requests the connection may carry before it is closed.
    ClientConnection(socket_t socket, std::size_t requests, std::chrono::microseconds writeTimeout);
    ~ClientConnection() override;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    // Reads what the socket holds without waiting, stopping as soon as a whole head is buffered
    // (what follows it stays in the socket) or when more than maxHeadBytes are buffered without one.
    Head Receive(std::size_t maxHeadBytes);
    // True once anything of the next request has arrived.
    bool Begun() const { return !buffer_.empty(); }
    bool HeadComplete() const { return headEnd_ > 0; }
    // Sends a bodiless answer without waiting, as well as the socket takes it, to a client whose
    // request will not be read.
    void Refuse(int status, const char* reason);
    bool LastRequest() const { return requestsLeft_ <= 1; }
    // Drops the head of the request just answered and counts the request; false when the
    // connection has carried as many as it may.
    bool FinishRequest();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    // Looks for the head's end in what arrived since the last look.
    void FindHeadEnd();

    socket_t socket_;
    std::size_t requestsLeft_;
    std::chrono::microseconds writeTimeout_;
    std::string buffer_;
    std::size_t scanned_ = 0;   // Bytes of buffer_ already searched for the head's end.
    std::size_t headEnd_ = 0;   // Length of the complete head at the buffer's start; 0 until there is one.
    std::size_t consumed_ = 0;  // Bytes of the head httplib has read.
};

}  // namespace jigsaw::content
