#include "server/ContentServer.h"
#include "server/HttpServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace jigsaw::content;
namespace fs = std::filesystem;

namespace {

const std::string kSecret = "outside the served folder";
const std::string kDigits = "0123456789ABCDEFGHIJ";

// A served folder `root` next to a folder it must never reveal, with links pointing both ways.
class ServedFolder {
public:
    ServedFolder() {
        WriteBytes(temp_ / "root/photos/0.jpg", std::string("\xFF\xD8\xFF\xE0 jpeg bytes \x00\x01\x02", 20));
        WriteBytes(temp_ / "root/photos/1.PNG", "png bytes");
        WriteBytes(temp_ / "root/1.0.0/JigsawADInfo.json", R"({"JigsawAd":0})");
        WriteBytes(temp_ / "root/notes.txt", "plain");
        WriteBytes(temp_ / "root/digits.bin", kDigits);
        WriteBytes(temp_ / "root/.complete", "marker");
        WriteBytes(temp_ / "outside/secret.txt", kSecret);
        // A sibling whose name starts with the root's: only a string prefix check would let it through.
        WriteBytes(temp_ / "root-old/secret.txt", kSecret);
        fs::create_directory_symlink(temp_ / "outside", temp_ / "root/escape");
        fs::create_symlink(temp_ / "outside/secret.txt", temp_ / "root/secret-link.txt");
        fs::create_symlink("../root-old/secret.txt", temp_ / "root/sibling-link.txt");
        fs::create_symlink("photos/0.jpg", temp_ / "root/inner-link.jpg");
    }
    fs::path Root() const { return temp_ / "root"; }

private:
    TempDir temp_;
};

// Runs a ContentServer on a loopback port in a background thread for the length of a test.
class RunningServer {
public:
    explicit RunningServer(ServeOptions options) : server_(std::move(options), log_) {
        port_ = server_.Bind();
        done_ = std::async(std::launch::async, [this] { server_.Run(); });
    }
    ~RunningServer() { Stop(); }

    // True when Run returned within the grace period after Stop.
    bool Stop() {
        server_.Stop();
        return done_.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
    httplib::Client Client(int readTimeoutMs = 5000) const {
        httplib::Client client("127.0.0.1", port_);
        client.set_url_encode(false);  // Send paths exactly as written, encoded bits and all.
        client.set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
        client.set_connection_timeout(std::chrono::seconds(5));
        return client;
    }
    std::string Log() {
        server_.Stop();
        done_.wait();
        return log_.str();
    }
    int Port() const { return port_; }
    ContentServer& Server() { return server_; }

private:
    std::ostringstream log_;
    ContentServer server_;
    int port_ = 0;
    std::future<void> done_;
};

ServeOptions OptionsFor(const ServedFolder& folder) {
    ServeOptions options;
    options.dir = folder.Root();
    return options;
}

// A raw loopback connection, for clients that do not behave: they hold a request open, send
// their headers a byte at a time, or go quiet half-way.
class RawConnection {
public:
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    // What the server sent, if it closed the connection within the time, having answered or not.
    std::optional<std::string> ReceiveUntilClosed(std::chrono::milliseconds limit) {
        timeval tv{static_cast<time_t>(limit.count() / 1000), static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string received;
        char buffer[4096];
        for (;;) {
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0 || errno == ECONNRESET) return received;
            return std::nullopt;
        }
    }
    bool ClosedWithin(std::chrono::milliseconds limit) { return ReceiveUntilClosed(limit).has_value(); }
    // True while the server has neither answered nor closed the connection.
    bool Untouched() const {
        pollfd p{fd_, POLLIN | POLLRDHUP, 0};
        return ::poll(&p, 1, 0) == 0;
    }

private:
    int fd_;
    bool connected_ = false;
};

// Clients that have begun a request and send one more byte of a header field every so often,
// never finishing it.
class SlowClients {
public:
    SlowClients(int port, int count, std::chrono::milliseconds interval) {
        for (int i = 0; i < count; ++i) {
            clients_.push_back(std::make_unique<RawConnection>(port));
            connected_ = connected_ && clients_.back()->Connected() && clients_.back()->Send("GET /notes.txt HTTP/1.1\r\nX-Slow: ");
        }
        trickle_ = std::thread([this, interval] {
            std::unique_lock lock(mutex_);
            while (!signal_.wait_for(lock, interval, [this] { return stopping_; })) {
                for (auto& client : clients_) client->Send("x");
            }
        });
    }
    ~SlowClients() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        signal_.notify_all();
        trickle_.join();
    }
    bool Connected() const { return connected_; }
    // How many the server has answered or closed so far.
    int Touched() const {
        return static_cast<int>(std::count_if(clients_.begin(), clients_.end(), [](const auto& client) { return !client->Untouched(); }));
    }

private:
    std::vector<std::unique_ptr<RawConnection>> clients_;
    bool connected_ = true;
    std::mutex mutex_;
    std::condition_variable signal_;
    bool stopping_ = false;  // Guarded by mutex_.
    std::thread trickle_;
};

}  // namespace

TEST(ContentServer, ServesFilesWithExactBytesAndTypes) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    struct Case {
        const char* path;
        const char* type;
        fs::path file;
    };
    const std::vector<Case> cases = {
        {"/photos/0.jpg", "image/jpeg", "photos/0.jpg"},
        {"/photos/1.PNG", "image/png", "photos/1.PNG"},
        {"/1.0.0/JigsawADInfo.json", "application/json", "1.0.0/JigsawADInfo.json"},
        {"/notes.txt", "application/octet-stream", "notes.txt"},
        {"/inner-link.jpg", "image/jpeg", "photos/0.jpg"},  // links that stay inside are fine
        {"/photos/0.jpg?cache=busted", "image/jpeg", "photos/0.jpg"},
    };
    auto client = server.Client();
    for (const Case& c : cases) {
        const auto result = client.Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(result->body, ReadBytes(folder.Root() / c.file)) << c.path;
    }
}

// The browser build's site and the pack from one origin: the page, isolated for its threads,
// its module gzipped for a browser that takes it, and the photos beside it.
TEST(ContentServer, ServesTheSiteBesideThePackIsolatedAndCompressed) {
    ServedFolder folder;
    TempDir site;
    WriteBytes(site / "index.html", "<!doctype html>");
    WriteBytes(site / "jigsaw.wasm", "wasm bytes");
    WriteBytes(site / "jigsaw.wasm.gz", "gzipped wasm bytes");
    WriteBytes(site / "manifest.webmanifest", "{}");
    WriteBytes(site / "notes.txt", "the site's own");
    ServeOptions options = OptionsFor(folder);
    options.site = site.Path();
    RunningServer server(options);
    struct Case {
        const char* path;
        const char* acceptEncoding;
        const char* type;
        const char* body;
        const char* encoding;
    };
    const std::vector<Case> cases = {
        {"/", "", "text/html; charset=utf-8", "<!doctype html>", ""},
        {"/?arg=--autoplay&arg=3", "", "text/html; charset=utf-8", "<!doctype html>", ""},
        {"/jigsaw.wasm", "", "application/wasm", "wasm bytes", ""},
        {"/jigsaw.wasm", "gzip, deflate, br", "application/wasm", "gzipped wasm bytes", "gzip"},
        {"/jigsaw.wasm", "gzip;q=0, br", "application/wasm", "wasm bytes", ""},
        {"/manifest.webmanifest", "", "application/manifest+json", "{}", ""},
        {"/notes.txt", "", "application/octet-stream", "the site's own", ""},
        {"/1.0.0/JigsawADInfo.json", "", "application/json", R"({"JigsawAd":0})", ""},
    };
    auto client = server.Client();
    client.set_decompress(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " [" + c.acceptEncoding + "]");
        httplib::Headers headers;
        if (*c.acceptEncoding) headers.emplace("Accept-Encoding", c.acceptEncoding);
        const auto result = client.Get(c.path, headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.encoding);
        EXPECT_EQ(result->get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
        EXPECT_EQ(result->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    }
    const auto missing = client.Get("/nothing.js");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // Without a site nothing claims to be isolated.
    RunningServer plain(OptionsFor(folder));
    const auto photo = plain.Client().Get("/photos/0.jpg");
    ASSERT_TRUE(photo);
    EXPECT_FALSE(photo->has_header("Cross-Origin-Embedder-Policy"));
}

TEST(ContentServer, HeadGivesHeadersWithoutBody) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    const auto result = server.Client().Head("/photos/0.jpg");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(result->get_header_value("Content-Length"), "20");
    EXPECT_TRUE(result->body.empty());
}

// A GET with ranges gets 206 and the one span from the first byte asked for to the last, so a
// request listing a range many times is not answered with as many copies.
TEST(ContentServer, RangesAreAnsweredAsOneSpan) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    std::string repeated = "bytes=0-19";
    for (int i = 1; i < 1600; ++i) repeated += ",0-19";
    struct Case {
        std::string range;
        int status;
        const char* contentRange;  // "" for none
        std::string body;
    };
    const std::vector<Case> cases = {
        {"", 200, "", kDigits},
        {"bytes=0-3", 206, "bytes 0-3/20", "0123"},
        {"bytes=16-", 206, "bytes 16-19/20", "GHIJ"},
        {"bytes=-5", 206, "bytes 15-19/20", "FGHIJ"},
        {"bytes=-25", 206, "bytes 0-19/20", kDigits},
        {"bytes=10-999", 206, "bytes 10-19/20", "ABCDEFGHIJ"},
        {"bytes=6-7, 2-3", 206, "bytes 2-7/20", "234567"},
        {"bytes=30-40, 1-1", 206, "bytes 1-1/20", "1"},
        {repeated, 206, "bytes 0-19/20", kDigits},
        {"bytes=20-", 416, "bytes */20", "range not satisfiable\n"},
        {"bytes=30-40, 25-", 416, "bytes */20", "range not satisfiable\n"},
    };
    auto client = server.Client();
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.range.empty()) headers.emplace("Range", c.range);
        const auto result = client.Get("/digits.bin", headers);
        const std::string name = c.range.substr(0, 30);
        ASSERT_TRUE(result) << name;
        EXPECT_EQ(result->status, c.status) << name;
        EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange) << name;
        EXPECT_EQ(result->body, c.body) << name;
    }
    // A HEAD describes the whole file, whatever range it names.
    const auto head = client.Head("/digits.bin", {{"Range", "bytes=0-3"}});
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), "20");
    EXPECT_FALSE(head->has_header("Content-Range"));
}

// Requests sent one right behind the other on a connection are answered in order, up to the
// number a connection may carry; the last of those closes it.
TEST(ContentServer, PipelinedRequestsAreAnsweredInOrderUpToTheKeepAliveLimit) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    RawConnection client(server.Port());
    std::string requests;
    for (const char* path : {"/notes.txt", "/photos/1.PNG", "/missing", "/notes.txt", "/photos/1.PNG", "/notes.txt"}) {
        requests += std::string("GET ") + path + " HTTP/1.1\r\nHost: test\r\n\r\n";
    }
    ASSERT_TRUE(client.Send(requests));
    const std::optional<std::string> received = client.ReceiveUntilClosed(std::chrono::seconds(10));
    ASSERT_TRUE(received);
    std::vector<std::string> answers;
    for (std::size_t at = received->find("HTTP/1.1 "); at != std::string::npos;) {
        const std::size_t next = received->find("HTTP/1.1 ", at + 1);
        const std::string answer = received->substr(at, next - at);
        answers.push_back(answer.substr(9, 3) + " " + answer.substr(answer.find("\r\n\r\n") + 4));
        at = next;
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"200 plain", "200 png bytes", "404 not found\n", "200 plain", "200 png bytes"}));
    EXPECT_NE(received->rfind("Connection: close"), std::string::npos);
}

TEST(ContentServer, MissingFilesAndFoldersAre404) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    auto client = server.Client();
    for (const char* path : {"/photos/999.jpg", "/nothing/here.json", "/", "/photos", "/photos/"}) {
        const auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
}

TEST(ContentServer, OnlyGetAndHeadAreAllowed) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    const std::string before = ReadBytes(folder.Root() / "photos/0.jpg");
    auto client = server.Client();
    std::vector<httplib::Result> results;
    results.push_back(client.Post("/photos/0.jpg", "overwrite", "text/plain"));
    results.push_back(client.Put("/photos/0.jpg", "overwrite", "text/plain"));
    results.push_back(client.Delete("/photos/0.jpg"));
    results.push_back(client.Patch("/photos/0.jpg", "overwrite", "text/plain"));
    results.push_back(client.Options("/photos/0.jpg"));
    results.push_back(client.Post("/photos/new.jpg", "create", "text/plain"));
    for (const auto& result : results) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 405);
        EXPECT_EQ(result->get_header_value("Allow"), "GET, HEAD");
    }
    EXPECT_EQ(ReadBytes(folder.Root() / "photos/0.jpg"), before);
    EXPECT_FALSE(fs::exists(folder.Root() / "photos/new.jpg"));
}

namespace {
class Traversal : public ::testing::TestWithParam<const char*> {};
}  // namespace

// Every way out of the folder is refused with 403, and the secret never appears.
TEST_P(Traversal, IsRefused) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    const auto result = server.Client().Get(GetParam());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403);
    EXPECT_EQ(result->body.find(kSecret), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Paths, Traversal,
                         ::testing::Values("/../outside/secret.txt",
                                           "/photos/../../outside/secret.txt",
                                           "/photos/../notes.txt",  // even when it would land inside
                                           "/%2e%2e/outside/secret.txt",
                                           "/%2E%2E/outside/secret.txt",
                                           "/.%2e/outside/secret.txt",
                                           "/..%2foutside%2fsecret.txt",
                                           "/photos%2F..%2F..%2Foutside%2Fsecret.txt",
                                           "/..%5coutside%5csecret.txt",
                                           "/..\\outside\\secret.txt",
                                           "//etc/passwd",
                                           "/%2fetc/passwd",
                                           "/./notes.txt",
                                           "/notes.txt%00.jpg",
                                           "/escape/secret.txt",    // folder symlink leading out
                                           "/secret-link.txt",      // file symlink leading out
                                           "/sibling-link.txt"));   // into a look-alike sibling folder

TEST(ContentServer, FailEveryNthRequest) {
    ServedFolder folder;
    ServeOptions options = OptionsFor(folder);
    options.failEvery = 3;
    RunningServer server(options);
    auto client = server.Client();
    std::vector<int> statuses;
    for (int i = 0; i < 7; ++i) {
        const auto result = client.Get(i == 4 ? "/missing.jpg" : "/photos/0.jpg");
        ASSERT_TRUE(result);
        statuses.push_back(result->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 500, 200, 404, 500, 200}));
}

TEST(ContentServer, DelayHoldsEveryAnswer) {
    ServedFolder folder;
    ServeOptions options = OptionsFor(folder);
    options.delayMs = 300;
    RunningServer server(options);
    auto client = server.Client();
    for (const char* path : {"/photos/0.jpg", "/missing.jpg"}) {
        const auto started = std::chrono::steady_clock::now();
        const auto result = client.Get(path);
        const auto waited = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(result);
        EXPECT_GE(waited, std::chrono::milliseconds(300)) << path;
    }
    // A client that will not wait that long gets nothing.
    EXPECT_FALSE(server.Client(100).Get("/photos/0.jpg"));
}

TEST(ContentServer, StalledPathNeverAnswersButTheServerStillStops) {
    ServedFolder folder;
    ServeOptions options = OptionsFor(folder);
    options.stalls = {"/photos/0.jpg", "/1.0.0/JigsawADInfo.json"};
    RunningServer server(options);
    std::vector<std::future<httplib::Result>> stalled;
    for (int i = 0; i < 3; ++i) {
        stalled.push_back(std::async(std::launch::async, [&] { return server.Client(300).Get("/photos/0.jpg"); }));
    }
    for (auto& request : stalled) {
        const auto result = request.get();
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error(), httplib::Error::Read);
    }
    // Other paths keep answering while those requests hang.
    const auto other = server.Client().Get("/notes.txt");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    // A client still waiting when the server stops is let go rather than holding up shutdown.
    auto waiting = std::async(std::launch::async, [&] { return server.Client(30'000).Get("/1.0.0/JigsawADInfo.json"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(server.Stop());
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto last = waiting.get();
    EXPECT_TRUE(!last || last->status == 503);
}

TEST(ContentServer, LogsOneLinePerRequest) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    auto client = server.Client();
    ASSERT_TRUE(client.Get("/photos/0.jpg"));
    ASSERT_TRUE(client.Get("/nope.jpg"));
    ASSERT_TRUE(client.Post("/photos/0.jpg", "x", "text/plain"));
    ASSERT_TRUE(client.Get("/../outside/secret.txt"));
    // httplib logs after the answer has gone out, so lines of requests on different connections
    // may swap places; what matters is one line for each.
    std::istringstream log(server.Log());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"GET /../outside/secret.txt 403", "GET /nope.jpg 404", "GET /photos/0.jpg 200",
                                               "POST /photos/0.jpg 405"}));
}

TEST(ContentServer, StopBeforeRunReturnsAtOnce) {
    ServedFolder folder;
    std::ostringstream log;
    ContentServer server(OptionsFor(folder), log);
    server.Bind();
    server.Stop();
    auto run = std::async(std::launch::async, [&] { server.Run(); });
    EXPECT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(ContentServer, RefusesAFolderThatDoesNotExist) {
    TempDir temp;
    ServeOptions options;
    options.dir = temp / "absent";
    std::ostringstream log;
    EXPECT_THROW(ContentServer(options, log), std::runtime_error);
}

TEST(ContentServer, BindFailsOnAPortInUse) {
    ServedFolder folder;
    RunningServer first(OptionsFor(folder));
    ServeOptions options = OptionsFor(folder);
    options.port = first.Port();
    std::ostringstream log;
    ContentServer second(options, log);
    EXPECT_THROW(second.Bind(), std::runtime_error);
}

TEST(ContentServer, HeldRequestsAndSlowClientsLeaveRoomForEveryoneElse) {
    ServedFolder folder;
    ServeOptions options = OptionsFor(folder);
    options.stalls = {"/photos/0.jpg"};
    RunningServer server(options);
    // Forty requests held until shutdown...
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 40; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(held.back()->Send("GET /photos/0.jpg HTTP/1.1\r\nHost: test\r\n\r\n"));
    }
    // ...and 150 clients that send their headers a byte at a time, fast enough for no read timeout.
    SlowClients slow(server.Port(), 150, std::chrono::milliseconds(300));
    ASSERT_TRUE(slow.Connected());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Someone else still gets an answer, and not only after the slow ones have given up.
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        const auto result = server.Client(3000).Get("/notes.txt");
        statuses.push_back(result ? result->status : -1);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));
    EXPECT_TRUE(server.Stop());
}

// More slow clients than the server has threads for requests: they wait without a thread, and
// a normal request is answered at once while they are all still connected.
TEST(ContentServer, ANormalRequestIsAnsweredWithinASecondWhileThreeHundredClientsSendSlowly) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    SlowClients slow(server.Port(), 300, std::chrono::milliseconds(1500));
    ASSERT_TRUE(slow.Connected());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        auto client = server.Client(1000);
        client.set_connection_timeout(std::chrono::seconds(1));
        const auto result = client.Get("/notes.txt");
        statuses.push_back(result ? result->status : -1);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(slow.Touched(), 0);
    EXPECT_TRUE(server.Stop());
}

// A request head must come whole within a few seconds, however the client spreads it out: a byte
// every 200 ms never runs into a timeout between two reads, but is answered 408 and let go.
TEST(ContentServer, AHeadSentSlowlyIsCutOffAtItsDeadline) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    RawConnection trickling(server.Port());
    ASSERT_TRUE(trickling.Send("GET /notes.txt HTTP/1.1\r\nX-Slow: "));
    std::atomic<bool> answered{false};
    std::thread trickle([&] {
        while (!answered && trickling.Send("x")) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    const std::optional<std::string> timedOut = trickling.ReceiveUntilClosed(HttpServer::kHeadTimeout + std::chrono::seconds(5));
    answered = true;
    trickle.join();
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->rfind("HTTP/1.1 408 ", 0), 0u) << *timedOut;
}

// A request head may take a few dozen kilobytes; one larger is answered 431 and let go, and one
// without end is not read further.
TEST(ContentServer, AHeadLargerThanTheCapIsRefused) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    const auto limit = std::chrono::seconds(10);
    // Header fields of 100 bytes each.
    const auto fields = [](std::size_t bytes) {
        std::string text;
        while (text.size() < bytes) text += "X-Fill: " + std::string(90, 'a') + "\r\n";
        return text;
    };
    // Under the cap they are fine, over it the request is refused.
    struct Case {
        std::size_t bytes;
        const char* answer;
    };
    for (const Case& c : {Case{HttpServer::kMaxHeadBytes / 2, "HTTP/1.1 200 "}, Case{HttpServer::kMaxHeadBytes + 1000, "HTTP/1.1 431 "}}) {
        RawConnection client(server.Port());
        ASSERT_TRUE(client.Send("GET /notes.txt HTTP/1.1\r\nConnection: close\r\n" + fields(c.bytes) + "\r\n"));
        const std::optional<std::string> received = client.ReceiveUntilClosed(limit);
        ASSERT_TRUE(received) << c.bytes;
        EXPECT_EQ(received->rfind(c.answer, 0), 0u) << c.bytes << ": " << received->substr(0, 40);
    }

    // Header fields without end: the server stops taking them, and the sender fails long before
    // 64 MB, the socket buffers on both sides being all that it can fill.
    RawConnection endless(server.Port());
    ASSERT_TRUE(endless.Send("GET /notes.txt HTTP/1.1\r\n"));
    const std::string block = fields(64 * 1024);
    std::size_t sent = 0;
    while (sent < 64u << 20 && endless.Send(block)) sent += block.size();
    EXPECT_LT(sent, 64u << 20);
    EXPECT_TRUE(endless.ClosedWithin(limit));
}

TEST(ContentServer, HeldRequestsBeyondTheLimitAnswerAtOnce) {
    ServedFolder folder;
    ServeOptions options = OptionsFor(folder);
    options.stalls = {"/photos/0.jpg"};
    RunningServer server(options);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (long i = 0; i < ContentServer::kMaxHeldRequests; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(held.back()->Send("GET /photos/0.jpg HTTP/1.1\r\nHost: test\r\n\r\n"));
    }
    // Once every held request has reached the server, the next one is refused rather than held.
    std::optional<int> status;
    for (int attempt = 0; attempt < 50 && !status; ++attempt) {
        const auto result = server.Client(300).Get("/photos/0.jpg");
        if (result) status = result->status;
    }
    EXPECT_EQ(status, 503);
    EXPECT_NE(server.Log().find("GET /photos/0.jpg 503"), std::string::npos);
}

TEST(ContentServer, AClientThatGoesQuietMidRequestIsLetGo) {
    ServedFolder folder;
    RunningServer server(OptionsFor(folder));
    RawConnection quiet(server.Port());
    ASSERT_TRUE(quiet.Send("GET /notes.txt HTTP/1.1\r\nHost: te"));
    EXPECT_TRUE(quiet.ClosedWithin(std::chrono::seconds(10)));
}

// Connections made between Bind and Run wait in the listening queue: a burst of them must all be
// taken there, not dropped for the client to send its SYN again a second later.
TEST(ContentServer, ABurstOfConnectionsWaitsInTheQueue) {
    ServedFolder folder;
    std::ostringstream log;
    ContentServer server(OptionsFor(folder), log);
    const int port = server.Bind();
    constexpr int kBurst = 64;
    std::vector<int> sockets;
    for (int i = 0; i < kBurst; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        sockets.push_back(fd);
    }
    // The handshake of a queued connection completes at once, in the kernel; the server has not
    // accepted any of them yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int connected = 0;
    for (int fd : sockets) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        if (::poll(&p, 1, 0) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) ++connected;
        ::close(fd);
    }
    EXPECT_EQ(connected, kBurst);
}
