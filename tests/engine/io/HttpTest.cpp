/*
 * Runs the HTTP client against real servers on loopback, so transfers, redirects, timeouts and
 * size limits go through actual sockets. The fixture's server supplies the routes, and Fetch sends
 * one request, waits for pending work and hands back the result its callback stored. Later tests
 * look at the path of a completion instead: it is queued when the transfer ends, runs on the main
 * thread in a frame, and is dropped if its owner or the engine has gone. Handlers run on server
 * threads, so counters shared with them are atomic, while completions touch plain locals.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "IoFixture.h"
#include "engine/core/Routine.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/HttpClient.h"

using engine::HttpResult;

namespace {

// Case does not matter: curl words a connect timeout "Timeout was reached" or "Connection timeout
// after 300 ms", depending on where in the connect it struck.
bool Has(std::string text, std::string part) {
    // Both strings were taken by value, so they can be changed in place. The cast to unsigned char
    // is needed because tolower is undefined for negative values other than EOF.
    auto lower = [](std::string& s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    lower(text);
    lower(part);
    return text.find(part) != std::string::npos;
}

// An HTTP server on loopback for the life of a test, on a free port unless it is given one.
class LoopbackServer {
public:
    // Port 0 asks for a free port. If binding fails, port_ stays 0 or negative and the check below
    // reports it.
    explicit LoopbackServer(std::string host = "127.0.0.1", int port = 0) : host_(std::move(host)) {
        if (port == 0) {
            port_ = server.bind_to_any_port(host_);
        } else if (server.bind_to_port(host_, port)) {
            port_ = port;
        }
        EXPECT_GT(port_, 0) << "no port on " << host_;
        // The port is bound before the thread starts, so port_ is final by the time another thread
        // exists. The loop below holds the constructor until the server runs, so a test can
        // connect as soon as it has the object.
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // The flag goes up before stop: the handler behind /stall loops until it sees it, and the
        // join would otherwise wait on that handler.
        stopping = true;
        server.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://" + host_ + ":" + std::to_string(port_) + path; }
    int Port() const { return port_; }

    // Public so that tests can add their own routes. The server already listens by then, so a
    // route has to be added before the first request for it is sent.
    httplib::Server server;
    std::atomic<bool> stopping{false};

private:
    std::string host_;
    int port_ = 0;
    std::thread thread_;
};

// A loopback TCP port with no server behind it. Refusing: bound but not listening, so a connect
// is refused at once. Unanswered: listening with a full queue and never accepting, so a connect
// hears nothing until it times out.
class DeadPort {
public:
    enum Kind { Refusing, Unanswered };
    explicit DeadPort(Kind kind) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // The socket was bound with port 0, so the system picked the port, and getsockname is what
        // tells which one.
        port = ntohs(addr.sin_port);
        if (kind == Unanswered) {
            ::listen(fd_, 0);
            // The fillers take up the small queue of a listener that does not accept. They are
            // non-blocking, since a connect that finds the queue full would otherwise hold up this
            // constructor.
            for (int& filler : fillers_) {
                filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                ::connect(filler, reinterpret_cast<sockaddr*>(&addr), len);
            }
            // Gives the fillers' handshakes time to finish, so that the queue is full before the
            // client under test connects.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~DeadPort() {
        // A refusing port opens no fillers and their entries stay -1, hence the check before
        // closing.
        for (int filler : fillers_)
            if (filler >= 0) ::close(filler);
        ::close(fd_);
    }
    // The object owns its descriptors, and a copy would close them twice.
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int port = 0;

private:
    int fd_;
    int fillers_[3] = {-1, -1, -1};
};

std::string RandomBytes(std::size_t size) {
    // The fixed seed gives the same bytes in each run. They cover the whole byte range, zero
    // included, so a body treated as a C string would come back short.
    std::mt19937 rng(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

class HttpTest : public IoTest {
protected:
    HttpTest() {
        server.server.Get("/blob", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(blob, "application/octet-stream");
        });
        server.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo/moved"); });
        // Sends the client wherever the "to" parameter says, which lets a test aim a redirect at
        // another server.
        server.server.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        // n redirects in a row, then an answer.
        server.server.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The number is how many redirects are still to come: /hops/2 leads to /hops/1, then
            // /hops/0, which answers after two redirects.
            int left = std::stoi(req.matches[1].str());
            if (left == 0)
                res.set_content("echo hops", "text/plain");
            else
                res.set_redirect("/hops/" + std::to_string(left - 1));
        });
        server.server.Get(R"(/echo/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("echo " + req.matches[1].str(), "text/plain");
        });
        server.server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1].str()), 's'), "text/plain");
        });
        // The same bytes in chunks, so that no length is announced before the body.
        server.server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::size_t size = std::stoul(req.matches[1].str());
            // The provider is called after the handler has returned, so it holds its own copy of
            // size. offset is what has been sent so far: for 1000 bytes it sends 500 at offset 0,
            // 500 at offset 500, and finishes at 1000.
            res.set_chunked_content_provider("text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                std::string chunk(std::min<std::size_t>(500, size - offset), 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Answers with headers and then sends nothing, until the client gives up or the test ends.
        server.server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                // is_writable turns false once the client has hung up, and stopping covers a
                // client that has not. Returning false ends the response as broken off, without a
                // closing chunk.
                while (!server.stopping && sink.is_writable())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return false;
            });
        });
    }

    // The client's connections close with the engine, so that the server need not wait for them.
    ~HttpTest() override {
        // Members of this class are destroyed before those of the base, so leaving this to the
        // base would stop the server while the engine still held its connections.
        app.reset();
        engine.reset();
    }

    // A wall-clock limit, so that a hang fails.
    HttpResult Fetch(const std::string& url, double limitSeconds = 15) {
        std::optional<HttpResult> result;
        engine::Http::Get(url, {engine::Owner::Unowned(), [&](HttpResult r) { result = std::move(r); }});
        EXPECT_TRUE(WaitForPendingWork(limitSeconds)) << url << " did not finish";
        EXPECT_TRUE(result.has_value()) << url;
        // A request that did not finish has already failed the checks above; the default result
        // merely lets the caller go on without reading an empty optional.
        return result.value_or(HttpResult{});
    }

    // Declared before server, so it is destroyed after it: the server's thread has been joined by
    // then, and no handler can still be reading the blob.
    std::string blob = RandomBytes(1 << 20);
    LoopbackServer server;
};

class Fetcher : public engine::Cloneable<Fetcher> {
public:
    // The URL is taken by value so that it lives in the coroutine's frame. A reference to the
    // caller's temporary would dangle once the routine is suspended.
    engine::Routine Fetch(std::string url) {
        auto result = co_await engine::Http::Get(url);
        text = result.Text();
        status = result.status;
        doneFrame = GetTime().FrameCount();
    }
    std::string text;
    // -1 marks a routine that has not got past its await; no real status or frame count is
    // expected to be negative.
    long status = -1;
    long doneFrame = -1;
};

}  // namespace

TEST_F(HttpTest, BodyArrivesByteForByte) {
    HttpResult r = Fetch(server.Url("/blob"));
    EXPECT_TRUE(r.Ok());
    EXPECT_FALSE(r.connectionError);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.error.empty());
    // An ASSERT, because std::equal below is given no end for the second range and relies on the
    // sizes being the same.
    ASSERT_EQ(r.body.size(), blob.size());
    EXPECT_TRUE(std::equal(r.body.begin(), r.body.end(), reinterpret_cast<const std::uint8_t*>(blob.data())));
}

TEST_F(HttpTest, ErrorStatusesCarryTheirStatusLine) {
    struct Case {
        const char* path;
        long status;
        const char* error;
    };
    // /moved answers with a redirect that the client follows, so the caller sees the final 200 and
    // no error. An error status is still a completed exchange, which is why connectionError stays
    // false for 404 and 500.
    const Case cases[] = {
        {"/missing", 404, "HTTP/1.1 404 Not Found"},
        {"/fail", 500, "HTTP/1.1 500 Internal Server Error"},
        {"/moved", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResult r = Fetch(server.Url(c.path));
        EXPECT_FALSE(r.connectionError);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.Ok(), c.status == 200);
    }
    EXPECT_EQ(Fetch(server.Url("/moved")).Text(), "echo moved");
}

TEST_F(HttpTest, TransfersThatFailEndWithTheirOwnReason) {
    DeadPort refusing(DeadPort::Refusing), unanswered(DeadPort::Unanswered);
    // Taken by reference, so the changes reach the client that the fetches below use. They have to
    // be in place before the first fetch.
    auto& settings = engine::Http::Client().GetSettings();
    settings.connectTimeoutMs = 300;
    settings.stallSeconds = 1;
    settings.maxBodyBytes = 1000;
    // The limits are far above the shortened settings and far below the defaults.
    struct Case {
        std::string url;
        std::string reason;
        double limitSeconds = 5;
    };
    // The reasons are parts to be found in the error, compared without regard to case. /sized
    // announces its length up front and /chunked does not, so the body limit is tested both
    // against a header and against bytes as they arrive.
    const Case cases[] = {
        {refusing.Url(), "Failed to connect to 127.0.0.1 port " + std::to_string(refusing.port)},
        {unanswered.Url(), "timeout"},
        {server.Url("/stall"), "too slow"},
        {server.Url("/sized/1001"), "response body is larger than 1000 bytes"},
        {server.Url("/chunked/5000"), "response body is larger than 1000 bytes"},
        {"ftp://127.0.0.1/file", "ftp"},
        {"file://" + engine::Files::Join(data.Path(), "absent.json"), "absent.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResult r = Fetch(c.url, c.limitSeconds);
        EXPECT_TRUE(r.connectionError);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(Has(r.error, c.reason)) << r.error;
    }
    // Right at the limit is still allowed.
    for (const char* path : {"/sized/1000", "/chunked/1000"}) {
        HttpResult r = Fetch(server.Url(path));
        EXPECT_TRUE(r.Ok()) << path << ": " << r.error;
        EXPECT_EQ(r.body.size(), 1000u) << path;
    }
}

TEST_F(HttpTest, ARedirectIsFollowedOnlyOnTheServerAskedAndOnlyAFewTimes) {
    // Another port of the same host, and another host with the same port.
    LoopbackServer otherPort, otherHost("127.0.0.2", server.Port());
    std::atomic<int> landed{0};
    for (LoopbackServer* other : {&otherPort, &otherHost})
        other->server.Get("/landed", [&landed](const httplib::Request&, httplib::Response& res) {
            ++landed;
            res.set_content("landed", "text/plain");
        });
    // Percent-encodes everything but letters and digits, so a URL survives as a single parameter.
    // It can be nested: ':' becomes "%3A" and, encoded once more, "%253A", and each redirect peels
    // off one layer.
    auto via = [this](const std::string& to) {
        std::string query;
        for (unsigned char c : to) {
            // Room for '%', two hex digits and the terminating zero. c is unsigned, so a high byte
            // cannot widen to more digits.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            query += std::isalnum(c) ? std::string(1, char(c)) : std::string(hex);
        }
        return server.Url("/redirect?to=" + query);
    };
    const std::string refused = "a redirect to another server was refused: ";
    // Host and port are those of the asking server, so the scheme is the one thing that differs.
    std::string https = "https://127.0.0.1:" + std::to_string(server.Port()) + "/echo/secure";
    struct Case {
        const char* name;
        std::string url;
        std::string text;
        std::string error;
    };
    // Five redirects pass and the sixth is refused. The case that goes away after a hop shows that
    // the target is compared at later redirects as well, not just at the first.
    const Case cases[] = {
        {"a path on the same server", server.Url("/moved"), "echo moved", ""},
        {"the same server in full", via(server.Url("/echo/full")), "echo full", ""},
        {"five in a row", server.Url("/hops/5"), "echo hops", ""},
        {"another port", via(otherPort.Url("/landed")), "", refused + otherPort.Url("/landed")},
        {"another host", via(otherHost.Url("/landed")), "", refused + otherHost.Url("/landed")},
        {"another scheme", via(https), "", refused + https},
        {"away after a hop on the same server", via(via(otherPort.Url("/landed"))), "", refused + otherPort.Url("/landed")},
        {"six in a row", server.Url("/hops/6"), "", "more than 5 redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult r = Fetch(c.url);
        EXPECT_EQ(r.Ok(), c.error.empty());
        EXPECT_EQ(r.connectionError, !c.error.empty());
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.Text(), c.text);
    }
    // The error text alone would not prove that the other servers were left alone; their handlers
    // would have counted a request.
    EXPECT_EQ(landed.load(), 0) << "another server was asked";
}

TEST_F(HttpTest, FileUrlsReadLocalFilesAsStatus200) {
    std::string path = engine::Files::Join(data.Path(), "JigsawADInfo.json");
    ASSERT_TRUE(engine::Files::WriteAll(path, R"({"JigsawAd":1})"));
    // The path is absolute, so the URL gets its third slash from it.
    HttpResult r = Fetch("file://" + path);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Text(), R"({"JigsawAd":1})");
}

TEST_F(HttpTest, FiftyRequestsAtOnceAllComplete) {
    // Sized before the requests go out: the callbacks hold a reference to the vector and write to
    // their own slot, so it must not be replaced or shrunk while they are pending.
    std::vector<std::optional<HttpResult>> results(50);
    for (int i = 0; i < 50; ++i)
        engine::Http::Get(server.Url("/echo/n" + std::to_string(i)),
                          {engine::Owner::Unowned(), [&results, i](HttpResult r) { results[i] = std::move(r); }});
    // Checked before any waiting: a request counts as in flight from the moment Get returns,
    // whether or not its transfer has got anywhere.
    EXPECT_EQ(engine->Queue().InFlight(), 50);
    ASSERT_TRUE(WaitForPendingWork());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(results[i]) << i;
        EXPECT_EQ(results[i]->Text(), "echo n" + std::to_string(i));
    }
}

TEST_F(HttpTest, HeldRequestsReachTheServerOnlyOnceReleased) {
    LoopbackServer counting;
    std::atomic<int> asked{0};
    counting.server.Get(R"(/n/(\d+))", [&asked](const httplib::Request& req, httplib::Response& res) {
        ++asked;
        res.set_content("n " + req.matches[1].str(), "text/plain");
    });
    engine::HttpClient& client = engine->GetService<engine::HttpClient>();
    client.Hold();
    std::vector<std::optional<HttpResult>> results(3);
    for (int i = 0; i < 3; ++i)
        engine::Http::Get(counting.Url("/n/" + std::to_string(i)),
                          {engine::Owner::Unowned(), [&results, i](HttpResult r) { results[i] = std::move(r); }});
    EXPECT_EQ(engine->Queue().InFlight(), 0) << "a held request was started";
    Frames(3);
    // Frames and real time both pass, so a request that had slipped out would have had a chance to
    // reach the server before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(asked.load(), 0);
    client.Release();
    ASSERT_TRUE(WaitForPendingWork());
    // Exactly three: releasing sends each held request once.
    EXPECT_EQ(asked.load(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(results[i]) << i;
        EXPECT_EQ(results[i]->Text(), "n " + std::to_string(i));
    }
    // Released, the client no longer holds what comes next.
    EXPECT_EQ(Fetch(counting.Url("/n/7")).Text(), "n 7");
}

TEST_F(HttpTest, RoutineAwaitsTheRequest) {
    auto* fetcher = engine->CreateObject("Fetcher")->AddComponent<Fetcher>();
    Frames(1);
    fetcher->StartRoutine(fetcher->Fetch(server.Url("/echo/routine")));
    ASSERT_TRUE(WaitForPendingWork());
    // The request is over by now, but the routine is still suspended and continues in the frame
    // run next.
    EXPECT_EQ(fetcher->doneFrame, -1) << "a routine resumes in a frame";
    Frames(1);
    EXPECT_EQ(fetcher->doneFrame, engine->GetTime().FrameCount());
    EXPECT_EQ(fetcher->status, 200);
    EXPECT_EQ(fetcher->text, "echo routine");

    // A routine that dies with its object while the request is out leaves the result to nobody.
    engine::Object* doomed = engine->CreateObject("Doomed");
    auto* orphan = doomed->AddComponent<Fetcher>();
    Frames(1);
    orphan->StartRoutine(orphan->Fetch(server.Url("/echo/orphan")));
    // The request has been sent and its routine is waiting. There is nothing to compare
    // afterwards: the test passes if the answer arrives and a further frame runs without touching
    // the destroyed component.
    doomed->Destroy();
    Frames(1);
    ASSERT_TRUE(WaitForPendingWork());
    Frames(1);
}

TEST_F(HttpTest, CompletionsRunOnlyOnTheMainThreadInsideAFrame) {
    // Raised by the test just around its one call to Frames, so a completion can record whether it
    // ran inside a frame.
    bool inFrame = false;
    std::vector<std::pair<std::thread::id, bool>> calls;
    for (int i = 0; i < 3; ++i)
        engine::Http::Get(server.Url("/echo/served"), {engine::Owner::Unowned(), [&](HttpResult) {
            calls.emplace_back(std::this_thread::get_id(), inFrame);
        }});
    // Every transfer has ended and queued its completion: none may have run yet.
    ASSERT_TRUE(engine->Queue().WaitForCompletions(10));
    EXPECT_TRUE(calls.empty()) << "a completion ran outside a frame";
    // A finished transfer still counts as in flight until its completion has run, which is why the
    // number reaches 0 only after the frame.
    EXPECT_EQ(engine->Queue().InFlight(), 3);
    inFrame = true;
    Frames(1);
    inFrame = false;
    ASSERT_EQ(calls.size(), 3u) << "the completions queued before a frame all run in it";
    for (auto& [thread, duringFrame] : calls) {
        EXPECT_EQ(thread, std::this_thread::get_id());
        EXPECT_TRUE(duringFrame);
    }
    EXPECT_EQ(engine->Queue().InFlight(), 0);
}

TEST_F(HttpTest, ShuttingDownWithRequestsOutstandingRunsNoCallback) {
    bool called = false;
    engine::Http::Get(server.Url("/stall"), {engine::Owner::Unowned(), [&](HttpResult) { called = true; }});
    engine::Http::Get(server.Url("/echo/late"), {engine::Owner::Unowned(), [&](HttpResult) { called = true; }});
    // The late answer waits in the queue and the stalled one is still out as the engine goes.
    ASSERT_TRUE(engine->Queue().WaitForCompletions(10, 1));
    // The flag is a local of the test, so it outlives the old engine and would show a callback
    // made during its shutdown.
    Restart();
    EXPECT_FALSE(called);
    // The server belongs to the fixture and survives the restart, so this shows that the new
    // engine's client works after such a shutdown.
    EXPECT_EQ(Fetch(server.Url("/echo/again")).Text(), "echo again");
}

TEST_F(HttpTest, ACompletionWhoseOwnerIsGoneIsNotCalledAndFreed) {
    // A detached object, destroyed at once, so the owner is gone before the answer can come.
    auto owner = engine->CreateTemplate("Owner");
    // Used for its reference count: one here and one in the callback. The count drops back to 1
    // only when the callback itself is destroyed, not merely left uncalled.
    auto capture = std::make_shared<int>(0);
    bool called = false;
    engine::Http::Get(server.Url("/echo/orphan"), {owner.get(), [&called, capture](HttpResult) { called = true; }});
    owner.reset();
    ASSERT_TRUE(WaitForPendingWork());
    EXPECT_FALSE(called);
    EXPECT_EQ(capture.use_count(), 1) << "the request still holds the dead completion";
}
