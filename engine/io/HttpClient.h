#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/io/HttpRequest.h"

namespace engine {

// GET requests, any number at once: on the desktop on one IO thread (libcurl's multi interface),
// in the browser through the page's own requests. Each finished transfer comes back through the
// engine's main-thread queue, so results are delivered at the start of a frame, and counts as a
// job in flight until then. The IO thread starts with the first request and is joined when the
// engine shuts down; results still on their way are then dropped.
class HttpClient : public Service {
public:
    // Read when a request starts; a transfer that breaks one ends as an error, never a hang.
    struct Settings {
        long connectTimeoutMs = 10'000;
        // A transfer slower than this many bytes per second for stallSeconds is abandoned.
        long stallBytesPerSecond = 1;
        long stallSeconds = 30;
        std::int64_t maxBodyBytes = 64ll << 20;
    };

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Settings& GetSettings() { return settings_; }

    HttpRequest Get(const std::string& url);
    // done runs unless its owner is gone by then.
    void Get(const std::string& url, Callback<HttpResult> done);

    // While held, requests wait and start in order once released, so that a window shows its first
    // frame before any of the network's setup (loading libcurl on the IO thread) competes with it.
    // A waiting request is not yet a job in flight; one still waiting when the client goes is dropped.
    void Hold() { held_ = true; }
    void Release();

private:
    struct Impl;
    struct Waiting {
        std::string url;
        std::shared_ptr<HttpRequest::State> state;
    };
    void Begin(const std::string& url, std::shared_ptr<HttpRequest::State> state);
    void Start(const std::string& url, std::shared_ptr<HttpRequest::State> state);
    // Hands a finished transfer's result to its request through the queue, from any thread.
    static void Deliver(MainThreadQueue& queue, std::shared_ptr<HttpRequest::State> state, HttpResult result,
                        std::shared_ptr<bool> alive);

    Engine& engine_;
    Settings settings_;
    // Cleared when the client goes, so that results drained afterwards reach no callback.
    std::shared_ptr<bool> alive_;
    bool held_ = false;
    std::vector<Waiting> waiting_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
