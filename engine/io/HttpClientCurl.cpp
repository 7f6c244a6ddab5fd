#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/HttpStatusLine.h"
#include "engine/io/RedirectPolicy.h"

namespace engine {

namespace {

struct EasyCloser {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCloser {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCloser>;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        EasyHandle easy;
        std::shared_ptr<HttpRequest::State> state;
        std::vector<std::uint8_t> body;
        std::string statusLine;
        std::int64_t maxBody = 0;
        bool tooLarge = false;
        int redirects = 0;
        // Why a redirect was not followed; the transfer fails with it.
        std::string refusal;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Like a browser, a few connections per server; further requests wait for one to be free.
    static constexpr long kConnectionsPerHost = 6;

    explicit Impl(MainThreadQueue& q) : queue(q), multi(curl_multi_init()) {
        if (multi) curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (static_cast<std::int64_t>(t.body.size() + n) > t.maxBody) {
            t.tooLarge = true;
            return 0;
        }
        if (t.body.empty()) {
            // A photo arrives in many small pieces; one allocation for the announced length.
            curl_off_t length = -1;
            curl_easy_getinfo(t.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0 && length <= t.maxBody) t.body.reserve(static_cast<std::size_t>(length));
        }
        t.body.insert(t.body.end(), data, data + n);
        return n;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t n = size * count;
        // Every response of a redirect chain starts with its own status line; the last one counts.
        if (n > 5 && std::memcmp(data, "HTTP/", 5) == 0) {
            t.statusLine.assign(data, n);
            while (!t.statusLine.empty() && (t.statusLine.back() == '\r' || t.statusLine.back() == '\n'))
                t.statusLine.pop_back();
        }
        return n;
    }

    // curl only reports where a redirect leads; it is followed here, where the policy is asked
    // first. True when the transfer was pointed at the next address, to be started again; a
    // redirect that is not followed leaves its reason in the transfer.
    static bool FollowRedirect(Transfer& t) {
        CURL* easy = t.easy.get();
        long status = 0;
        char* target = nullptr;
        char* current = nullptr;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target);
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
        if (status < 300 || status >= 400 || !target || !current) return false;
        std::string next = target;
        if (!RedirectPolicy::Allows(current, next)) {
            t.refusal = "a redirect to another server was refused: " + next;
            return false;
        }
        if (t.redirects == RedirectPolicy::kMaxRedirects) {
            t.refusal = "more than " + std::to_string(RedirectPolicy::kMaxRedirects) + " redirects";
            return false;
        }
        ++t.redirects;
        curl_easy_setopt(easy, CURLOPT_URL, next.c_str());
        t.body.clear();
        t.tooLarge = false;
        t.errorBuffer[0] = '\0';
        return true;
    }

    HttpResult Finish(Transfer& t, CURLcode code) const {
        HttpResult result;
        CURL* easy = t.easy.get();
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (!t.refusal.empty()) {
            result.connectionError = true;
            result.error = t.refusal;
            return result;
        }
        if (code != CURLE_OK) {
            result.connectionError = true;
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "response body is larger than " + std::to_string(t.maxBody) + " bytes";
            else
                result.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            return result;
        }
        const char* scheme = nullptr;
        curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
        if (scheme && std::strcmp(scheme, "FILE") == 0 && result.status == 0) result.status = 200;
        if (result.status >= 400) result.error = HttpStatusLine(t.statusLine, result.status);
        result.body = std::move(t.body);
        return result;
    }

    void Post(std::unique_ptr<Transfer> t, HttpResult result, std::shared_ptr<bool> alive) {
        Deliver(queue, std::move(t->state), std::move(result), std::move(alive));
    }

    void Loop(std::shared_ptr<bool> alive) {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        auto add = [&](std::unique_ptr<Transfer> t) {
            CURL* easy = t->easy.get();
            if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
                HttpResult failed;
                failed.connectionError = true;
                failed.error = "could not start the transfer";
                Post(std::move(t), std::move(failed), alive);
                return;
            }
            active.emplace(easy, std::move(t));
        };
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
            }
            for (auto& t : fresh) add(std::move(t));
            int running = 0;
            curl_multi_perform(multi.get(), &running);
            std::vector<std::unique_ptr<Transfer>> redirected;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto it = active.find(message->easy_handle);
                if (it == active.end()) continue;
                CURLcode code = message->data.result;
                curl_multi_remove_handle(multi.get(), it->first);
                std::unique_ptr<Transfer> t = std::move(it->second);
                active.erase(it);
                if (code == CURLE_OK && FollowRedirect(*t)) {
                    redirected.push_back(std::move(t));
                    continue;
                }
                HttpResult result = Finish(*t, code);
                Post(std::move(t), std::move(result), alive);
            }
            for (auto& t : redirected) add(std::move(t));
            // Returns early for curl's own timers and for a wakeup from a new request or shutdown.
            curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi.get(), easy);
            queue.EndJob();
        }
    }

    MainThreadQueue& queue;
    std::unique_ptr<CURLM, MultiCloser> multi;
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    std::thread thread;
};

HttpClient::HttpClient(Engine& engine) : engine_(engine), alive_(std::make_shared<bool>(true)) {
    InitCurlOnce();
    impl_ = std::make_unique<Impl>(engine_.Queue());
}

HttpClient::~HttpClient() {
    *alive_ = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    if (impl_->thread.joinable()) {
        curl_multi_wakeup(impl_->multi.get());
        impl_->thread.join();
    }
    for (std::size_t i = 0; i < impl_->incoming.size(); ++i) impl_->queue.EndJob();
}

void HttpClient::Start(const std::string& url, std::shared_ptr<HttpRequest::State> state) {
    auto t = std::make_unique<Impl::Transfer>();
    t->state = std::move(state);
    t->maxBody = settings_.maxBodyBytes;
    t->easy.reset(curl_easy_init());
    Impl& impl = *impl_;
    engine_.Queue().BeginJob();
    if (!t->easy || !impl.multi) {
        HttpResult failed;
        failed.connectionError = true;
        failed.error = "the HTTP client could not be started";
        impl.Post(std::move(t), std::move(failed), alive_);
        return;
    }
    CURL* easy = t->easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "jigsaw/" JIGSAW_VERSION);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.stallBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    {
        std::lock_guard lock(impl.mutex);
        impl.incoming.push_back(std::move(t));
        if (!impl.thread.joinable()) impl.thread = std::thread([&impl, alive = alive_] { impl.Loop(alive); });
    }
    curl_multi_wakeup(impl.multi.get());
}

}  // namespace engine
