#pragma once

#include <httplib.h>

#include <string>
#include <thread>

// A loopback content server that answers every address matching its pattern with one 1024-pixel
// JPEG, as the content server's pack has them.
class PhotoServer {
public:
    explicit PhotoServer(const std::string& pattern = R"(/photos/\d+\.jpg)");
    ~PhotoServer();
    PhotoServer(const PhotoServer&) = delete;
    PhotoServer& operator=(const PhotoServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The JPEG it serves.
    const std::string& Photo() const { return photo_; }

private:
    std::string photo_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
