#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// A content server on loopback for the tests: fixed bodies or redirects by path, 404 for the
// rest, and a count of the requests each path received. A held path is answered only once it is
// released, as a slow network would.
class FakeContentServer {
public:
    FakeContentServer();
    ~FakeContentServer();

    void Put(const std::string& path, std::string body, std::string contentType = "image/jpeg");
    // Answers the path with a 302 to location.
    void Redirect(const std::string& path, std::string location);
    int Requests(const std::string& path) const;
    void Hold(const std::string& path);
    void Release(const std::string& path);
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // A small PNG picture the decoder accepts, to be served as a photo.
    static std::string TestPicture(int size = 16);

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, bool> held_;
    bool stopping_ = false;
    std::map<std::string, std::pair<std::string, std::string>> bodies_;
    std::map<std::string, std::string> redirects_;
    std::map<std::string, int> requests_;
};
