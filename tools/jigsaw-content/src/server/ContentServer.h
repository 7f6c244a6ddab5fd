#pragma once

#include "server/PathGuard.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace jigsaw::content {

class HttpServer;

struct ServeOptions {
    std::filesystem::path dir;
    // The browser build's site, served from the same root: a file found there is answered from
    // it, "/" is its index.html, and every answer says the page may run threads (cross-origin
    // isolation).
    std::filesystem::path site;
    std::string bind = "127.0.0.1";
    int port = 0;  // 0: any free port
    // Fault switches, so clients can be tested against a slow or failing server.
    int delayMs = 0;                  // every answer waits this long
    int failEvery = 0;                // every Nth request (counting all) answers 500
    std::vector<std::string> stalls;  // these paths never answer until the server stops
};

// Serves one folder read-only over HTTP: GET and HEAD only, nothing outside the folder.
// Refused paths answer 403, missing files and folders 404, other methods 405. A GET with a Range
// header gets 206 and the one span that covers its ranges, or 416 when none lies within the file.
// A request's head has arrived whole before the request takes a thread (see HttpServer), and each
// request has a thread of its own up to a limit, so that slow clients and held requests do not
// keep others waiting; held requests beyond kMaxHeldRequests answer 503 at once.
class ContentServer {
public:
    static constexpr long kMaxHeldRequests = 128;

    // Throws std::runtime_error when the folder does not exist.
    ContentServer(ServeOptions options, std::ostream& log);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds the listening socket and returns the port; throws std::runtime_error on failure.
    // Connections made after this are queued until Run.
    int Bind();
    std::string BaseUrl() const;
    // Answers requests until Stop; returns at once if Stop came first.
    void Run();
    // Thread-safe and idempotent: releases stalled and delayed requests, then ends Run.
    void Stop();

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    // Sleeps up to duration; false when cut short by Stop.
    bool WaitUnlessStopped(std::chrono::milliseconds duration);
    void Log(const httplib::Request& request, const httplib::Response& response);
    // A file of the site (fromSite) or else of the pack.
    PathGuard::Result Resolve(const httplib::Request& request, bool& fromSite) const;

    ServeOptions options_;
    std::ostream& log_;
    PathGuard guard_;
    std::optional<PathGuard> siteGuard_;
    std::unique_ptr<HttpServer> server_;
    int port_ = -1;
    int listenSocket_ = -1;
    std::atomic<long> requests_{0};
    std::atomic<long> held_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> running_{false};
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    std::mutex stopCallMutex_;
    bool listenerStopped_ = false;  // Guarded by stopCallMutex_.
    std::mutex logMutex_;
};

}  // namespace jigsaw::content
