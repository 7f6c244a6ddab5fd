#include "engine/io/HttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/io/HttpStatusLine.h"
#include "engine/io/RedirectPolicy.h"

namespace engine {

namespace {

// emscripten_fetch_close forgets a request without stopping it, and its answer would then land in
// freed memory: a request given up on is aborted here first. The abort reports nothing back.
EM_JS(void, AbortBrowserRequest, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});

// Where the answer came from, after the redirects the browser followed by itself.
EM_JS(char*, BrowserResponseUrl, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    var url = (xhr && xhr.responseURL) || "";
    var size = lengthBytesUTF8(url) + 1;
    var copy = _malloc(size);
    stringToUTF8(url, copy, size);
    return copy;
});

bool IsWebScheme(const std::string& url) {
    auto starts = [&](const char* prefix) { return url.compare(0, std::strlen(prefix), prefix) == 0; };
    return starts("http://") || starts("https://");
}

}  // namespace

// The browser's requests run on the page's own event loop, which calls back on the main thread
// once the frame has given it back its time.
struct HttpClient::Impl {
    struct Transfer {
        std::string url;
        std::shared_ptr<HttpRequest::State> state;
        std::shared_ptr<bool> alive;
        std::uint64_t maxBody = 0;
    };

    explicit Impl(MainThreadQueue& q) : queue(q) {}

    // The transfer of a request this client still waits for, or null.
    static Transfer* Find(emscripten_fetch_t* fetch) {
        auto* impl = static_cast<Impl*>(fetch->userData);
        if (!impl) return nullptr;
        // A request can fail before emscripten_fetch even returns it.
        if (impl->starting) impl->active.emplace(fetch, std::move(impl->starting));
        auto it = impl->active.find(fetch);
        return it == impl->active.end() ? nullptr : it->second.get();
    }

    static void Finish(emscripten_fetch_t* fetch, HttpResult result) {
        auto& impl = *static_cast<Impl*>(fetch->userData);
        auto it = impl.active.find(fetch);
        Transfer& t = *it->second;
        Deliver(impl.queue, std::move(t.state), std::move(result), std::move(t.alive));
        impl.active.erase(it);
        Close(fetch);
    }

    // Closing a request still under way reports it as failed once more: that report finds no
    // client and is ignored.
    static void Close(emscripten_fetch_t* fetch) {
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }

    static HttpResult Answer(const emscripten_fetch_t* fetch, std::uint64_t maxBody) {
        HttpResult result;
        result.status = fetch->status;
        if (fetch->numBytes > maxBody) {
            result.connectionError = true;
            result.error = "response body is larger than " + std::to_string(maxBody) + " bytes";
            return result;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
        if (data) result.body.assign(data, data + fetch->numBytes);
        if (result.status >= 400) {
            std::string reason = fetch->statusText;
            std::string received = reason.empty() ? "" : "HTTP/1.1 " + std::to_string(result.status) + " " + reason;
            result.error = HttpStatusLine(received, result.status);
        }
        return result;
    }

    // The browser follows redirects before anyone is asked; an answer of another server than
    // the one asked is never delivered, as the desktop never follows a redirect there.
    static HttpResult Checked(emscripten_fetch_t* fetch, const Transfer& t) {
        std::unique_ptr<char, decltype(&std::free)> answered(BrowserResponseUrl(fetch->id), &std::free);
        std::string from = answered ? answered.get() : "";
        if (!from.empty() && from != t.url && !RedirectPolicy::Allows(t.url, from)) {
            HttpResult refused;
            refused.connectionError = true;
            refused.error = "a redirect to another server was refused: " + from;
            return refused;
        }
        return Answer(fetch, t.maxBody);
    }

    static void OnSuccess(emscripten_fetch_t* fetch) {
        if (Transfer* t = Find(fetch)) Finish(fetch, Checked(fetch, *t));
    }

    static void OnError(emscripten_fetch_t* fetch) {
        Transfer* t = Find(fetch);
        if (!t) return;
        if (fetch->status >= 400) {
            Finish(fetch, Checked(fetch, *t));
            return;
        }
        HttpResult failed;
        failed.connectionError = true;
        failed.error = fetch->statusText[0] ? fetch->statusText : "the request failed (no answer from the server)";
        Finish(fetch, std::move(failed));
    }

    // Stops a body that announces itself, or grows, past the limit before all of it arrives.
    static void OnProgress(emscripten_fetch_t* fetch) {
        Transfer* t = Find(fetch);
        if (!t || (fetch->totalBytes <= t->maxBody && fetch->dataOffset + fetch->numBytes <= t->maxBody)) return;
        AbortBrowserRequest(fetch->id);
        HttpResult failed;
        failed.connectionError = true;
        failed.error = "response body is larger than " + std::to_string(t->maxBody) + " bytes";
        Finish(fetch, std::move(failed));
    }

    MainThreadQueue& queue;
    std::map<emscripten_fetch_t*, std::unique_ptr<Transfer>> active;
    std::unique_ptr<Transfer> starting;  // the request being started, until it has its handle
};

HttpClient::HttpClient(Engine& engine) : engine_(engine), alive_(std::make_shared<bool>(true)) {
    impl_ = std::make_unique<Impl>(engine_.Queue());
}

HttpClient::~HttpClient() {
    *alive_ = false;
    for (auto& [fetch, transfer] : impl_->active) {
        AbortBrowserRequest(fetch->id);
        Impl::Close(fetch);
        impl_->queue.EndJob();
    }
}

void HttpClient::Start(const std::string& url, std::shared_ptr<HttpRequest::State> state) {
    engine_.Queue().BeginJob();
    if (!IsWebScheme(url)) {
        HttpResult failed;
        failed.connectionError = true;
        failed.error = "only http and https addresses are fetched in the browser: " + url;
        Deliver(engine_.Queue(), std::move(state), std::move(failed), alive_);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &Impl::OnSuccess;
    attr.onerror = &Impl::OnError;
    attr.onprogress = &Impl::OnProgress;
    attr.userData = impl_.get();
    // No limit on the whole transfer, which would cut a slow but live download short: the browser
    // ends a connection that breaks as an error of its own.
    attr.timeoutMSecs = 0;
    impl_->starting = std::make_unique<Impl::Transfer>();
    impl_->starting->url = url;
    impl_->starting->state = std::move(state);
    impl_->starting->alive = alive_;
    impl_->starting->maxBody = static_cast<std::uint64_t>(settings_.maxBodyBytes);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!impl_->starting) return;
    if (fetch) {
        impl_->active.emplace(fetch, std::move(impl_->starting));
        return;
    }
    HttpResult failed;
    failed.connectionError = true;
    failed.error = "the browser could not start the request";
    Deliver(engine_.Queue(), std::move(impl_->starting->state), std::move(failed), alive_);
    impl_->starting.reset();
}

}  // namespace engine
