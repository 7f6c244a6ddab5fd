#include "ContentServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace jigsaw::content;
namespace fs = std::filesystem;

namespace {

const std::string kSecret = "outside the served folder";

// A served folder `root` next to a folder it must never reveal, with links pointing both ways.
class ServedFolder {
public:
    ServedFolder() {
        WriteBytes(temp_ / "root/photos/0.jpg", std::string("\xFF\xD8\xFF\xE0 jpeg bytes \x00\x01\x02", 20));
        WriteBytes(temp_ / "root/photos/1.PNG", "png bytes");
        WriteBytes(temp_ / "root/1.0.0/JigsawADInfo.json", R"({"JigsawAd":0})");
        WriteBytes(temp_ / "root/notes.txt", "plain");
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
