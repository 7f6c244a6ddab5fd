#include "engine/io/HttpClient.h"

#include <utility>

namespace engine {

// The transfers themselves (Impl, the constructor, Start) are the platform's: libcurl on an IO
// thread on the desktop (HttpClientCurl.cpp), the browser's own requests in the browser
// (HttpClientFetch.cpp).

HttpRequest HttpClient::Get(const std::string& url) {
    auto state = std::make_shared<HttpRequest::State>();
    Begin(url, state);
    return HttpRequest(std::move(state));
}

void HttpClient::Get(const std::string& url, Callback<HttpResult> done) {
    auto state = std::make_shared<HttpRequest::State>();
    state->callback = std::move(done);
    Begin(url, std::move(state));
}

void HttpClient::Begin(const std::string& url, std::shared_ptr<HttpRequest::State> state) {
    if (!held_) {
        Start(url, std::move(state));
        return;
    }
    waiting_.push_back({url, std::move(state)});
}

void HttpClient::Release() {
    held_ = false;
    for (Waiting& w : std::exchange(waiting_, {})) Start(w.url, std::move(w.state));
}

void HttpClient::Deliver(MainThreadQueue& queue, std::shared_ptr<HttpRequest::State> state, HttpResult result,
                         std::shared_ptr<bool> alive) {
    queue.PostCompletion([state = std::move(state), result = std::move(result), alive = std::move(alive)]() mutable {
        if (state->callback) {
            if (*alive) (*state->callback)(std::move(result));
        } else {
            state->result = std::move(result);
        }
        state->done = true;
    });
}

}  // namespace engine
