#include "engine/io/HttpClient.h"

#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/CurlLibrary.h"
#include "engine/io/HttpStatusLine.h"
#include "engine/io/RedirectPolicy.h"

namespace engine {

namespace {

struct EasyCloser {
    // A handle exists only once the library was loaded.
    void operator()(CURL* easy) const { CurlLibrary::Get().easyCleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCloser>;

}  // namespace

// Everything libcurl does, from opening the library on, happens on the IO thread; the main thread
// only queues requests and wakes that thread.
struct HttpClient::Impl {
    struct Transfer {
        EasyHandle easy;
        std::shared_ptr<HttpRequest::State> state;
        std::string url;
        Settings settings;
        std::vector<std::uint8_t> body;
        std::string statusLine;
        bool tooLarge = false;
        int redirects = 0;
        // Why a redirect was not followed; the transfer fails with it.
        std::string refusal;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Like a browser, a few connections per server; further requests wait for one to be free.
    static constexpr long kConnectionsPerHost = 6;

    explicit Impl(MainThreadQueue& q) : queue(q) {}

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (static_cast<std::int64_t>(t.body.size() + n) > t.settings.maxBodyBytes) {
            t.tooLarge = true;
            return 0;
        }
        if (t.body.empty()) {
            // A photo arrives in many small pieces; one allocation for the announced length.
            curl_off_t length = -1;
            CurlLibrary::Get().easyGetinfo(t.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0 && length <= t.settings.maxBodyBytes) t.body.reserve(static_cast<std::size_t>(length));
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

    // The transfer's easy handle with every option set; false when curl could not make one.
    bool Prepare(Transfer& t) const {
        t.easy.reset(curl->easyInit());
        CURL* easy = t.easy.get();
        if (!easy) return false;
        const Settings& s = t.settings;
        curl->easySetopt(easy, CURLOPT_URL, t.url.c_str());
        curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easySetopt(easy, CURLOPT_USERAGENT, "jigsaw/" JIGSAW_VERSION);
        curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, s.stallBytesPerSecond);
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_TIME, s.stallSeconds);
        curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
        curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl->easySetopt(easy, CURLOPT_WRITEDATA, &t);
        curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl->easySetopt(easy, CURLOPT_HEADERDATA, &t);
        curl->easySetopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        return true;
    }

    // curl only reports where a redirect leads; it is followed here, where the policy is asked
    // first. True when the transfer was pointed at the next address, to be started again; a
    // redirect that is not followed leaves its reason in the transfer.
    bool FollowRedirect(Transfer& t) const {
        CURL* easy = t.easy.get();
        long status = 0;
        char* target = nullptr;
        char* current = nullptr;
        curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl->easyGetinfo(easy, CURLINFO_REDIRECT_URL, &target);
        curl->easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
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
        curl->easySetopt(easy, CURLOPT_URL, next.c_str());
        t.body.clear();
        t.tooLarge = false;
        t.errorBuffer[0] = '\0';
        return true;
    }

    HttpResult Finish(Transfer& t, CURLcode code) const {
        HttpResult result;
        CURL* easy = t.easy.get();
        curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (!t.refusal.empty()) {
            result.connectionError = true;
            result.error = t.refusal;
            return result;
        }
        if (code != CURLE_OK) {
            result.connectionError = true;
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "response body is larger than " + std::to_string(t.settings.maxBodyBytes) + " bytes";
            else
                result.error = t.errorBuffer[0] ? t.errorBuffer : curl->easyStrerror(code);
            return result;
        }
        const char* scheme = nullptr;
        curl->easyGetinfo(easy, CURLINFO_SCHEME, &scheme);
        if (scheme && std::strcmp(scheme, "FILE") == 0 && result.status == 0) result.status = 200;
        if (result.status >= 400) result.error = HttpStatusLine(t.statusLine, result.status);
        result.body = std::move(t.body);
        return result;
    }

    void Post(std::unique_ptr<Transfer> t, HttpResult result, const std::shared_ptr<bool>& alive) {
        Deliver(queue, std::move(t->state), std::move(result), alive);
    }

    void Fail(std::unique_ptr<Transfer> t, std::string why, const std::shared_ptr<bool>& alive) {
        HttpResult failed;
        failed.connectionError = true;
        failed.error = std::move(why);
        Post(std::move(t), std::move(failed), alive);
    }

    // The IO thread: opens libcurl (once per process) and serves transfers until shutdown. Without
    // the library every request fails as one would without a network.
    void Run(const std::shared_ptr<bool>& alive) {
        const CurlLibrary& library = CurlLibrary::Get();
        CURLM* handle = library.Loaded() ? library.multiInit() : nullptr;
        if (handle) library.multiSetopt(handle, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
        std::vector<std::unique_ptr<Transfer>> waiting;
        {
            std::lock_guard lock(mutex);
            curl = &library;
            multi = handle;
            if (!handle) {
                unavailable = library.Loaded() ? "the HTTP client could not be started" : library.Error();
                waiting.swap(incoming);
            }
        }
        if (!handle) {
            for (auto& t : waiting) Fail(std::move(t), unavailable, alive);
            return;
        }
        Loop(alive);
        library.multiCleanup(handle);
    }

    void Loop(const std::shared_ptr<bool>& alive) {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        auto add = [&](std::unique_ptr<Transfer> t) {
            CURL* easy = t->easy.get();
            if (curl->multiAddHandle(multi, easy) != CURLM_OK) {
                Fail(std::move(t), "could not start the transfer", alive);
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
            for (auto& t : fresh) {
                if (Prepare(*t))
                    add(std::move(t));
                else
                    Fail(std::move(t), "the HTTP client could not be started", alive);
            }
            int running = 0;
            curl->multiPerform(multi, &running);
            std::vector<std::unique_ptr<Transfer>> redirected;
            int left = 0;
            while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto it = active.find(message->easy_handle);
                if (it == active.end()) continue;
                CURLcode code = message->data.result;
                curl->multiRemoveHandle(multi, it->first);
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
            curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, t] : active) {
            curl->multiRemoveHandle(multi, easy);
            queue.EndJob();
        }
    }

    // Wakes the IO thread out of its wait for curl; before curl is open it has not begun waiting.
    void Wake() const {
        if (multi) curl->multiWakeup(multi);
    }

    MainThreadQueue& queue;
    std::mutex mutex;
    // Set by the IO thread, under the mutex, once it opened libcurl (or found it missing).
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    // Why no transfer can start, once the IO thread found out; requests then fail at once.
    std::string unavailable;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    std::thread thread;
};

HttpClient::HttpClient(Engine& engine)
    : engine_(engine), alive_(std::make_shared<bool>(true)), impl_(std::make_unique<Impl>(engine_.Queue())) {}

HttpClient::~HttpClient() {
    *alive_ = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->Wake();
    }
    if (impl_->thread.joinable()) impl_->thread.join();
    for (std::size_t i = 0; i < impl_->incoming.size(); ++i) impl_->queue.EndJob();
}

void HttpClient::Start(const std::string& url, std::shared_ptr<HttpRequest::State> state) {
    auto t = std::make_unique<Impl::Transfer>();
    t->state = std::move(state);
    t->url = url;
    t->settings = settings_;
    Impl& impl = *impl_;
    engine_.Queue().BeginJob();
    std::lock_guard lock(impl.mutex);
    if (!impl.unavailable.empty()) {
        impl.Fail(std::move(t), impl.unavailable, alive_);
        return;
    }
    impl.incoming.push_back(std::move(t));
    if (!impl.thread.joinable()) impl.thread = std::thread([&impl, alive = alive_] { impl.Run(alive); });
    impl.Wake();
}

}  // namespace engine
