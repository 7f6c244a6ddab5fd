#pragma once

#include <istream>
#include <streambuf>

namespace engine {

// A script typed on standard input, read as a stream that ends as soon as a stop signal has come.
// A plain blocking read misses a signal that lands just before the read starts (the run would
// wait for a line that never comes); this one waits for bytes in short polls and looks at the
// signals between them. Only one at a time reads a descriptor.
class StopAwareInput : public std::istream {
public:
    explicit StopAwareInput(int fd = 0);

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int fd) : fd_(fd) {}

    protected:
        int_type underflow() override;

    private:
        int fd_;
        char bytes_[4096];
    };

    Buffer buffer_;
};

}  // namespace engine
