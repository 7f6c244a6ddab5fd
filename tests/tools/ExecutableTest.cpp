// Drives the real jigsaw-content program, as `make play` and the end-to-end tests will.

#include "ChildProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// The server's whole life is covered in order: start, one request, a stop signal, a normal exit
// and the log it leaves.
TEST(Executable, ServesUntilTerminated) {
    TempDir dir;
    WriteBytes(dir / "pack/photos/0.jpg", "picture bytes");
    // Port 0 lets the system pick a free port, so the real number is known only from the line the
    // program prints.
    ChildProcess server(JIGSAW_CONTENT_EXE, {"serve", "--dir", (dir / "pack").string(), "--port", "0"}, dir / "stderr.txt");
    // With no line in time, the address is an empty string, which fails the pattern below and ends
    // the test before a client is made.
    const std::string url = server.ReadLine(10'000).value_or("");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(url, match, std::regex(R"(http://127\.0\.0\.1:(\d+))"))) << "first line: " << url;

    httplib::Client client(url);
    const auto result = client.Get("/photos/0.jpg");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "picture bytes");

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(10'000), 0);
    // The log is read only after the wait, when the server has nothing more to write to it.
    EXPECT_NE(ReadBytes(dir / "stderr.txt").find("GET /photos/0.jpg 200"), std::string::npos);
}

TEST(Executable, BuildsThenSkipsACompletePack) {
    TempDir dir;
    const std::vector<std::string> arguments = {"build", "--out", (dir / "pack").string(), "--size", "32", "--version", "7.7.7"};
    std::string log;
    ASSERT_EQ(RunToEnd(JIGSAW_CONTENT_EXE, arguments, log), 0) << log;
    EXPECT_NE(log.find("photos/: 200 pictures"), std::string::npos) << log;
    // Numbering starts at 0, so 29.jpg is the last of the 30 pictures in this folder.
    EXPECT_TRUE(fs::exists(dir / "pack/changephotos/29.jpg"));
    EXPECT_TRUE(fs::exists(dir / "pack/7.7.7/JigsawADInfo.json"));

    ASSERT_EQ(RunToEnd(JIGSAW_CONTENT_EXE, arguments, log), 0) << log;
    EXPECT_NE(log.find("up to date"), std::string::npos) << log;
}

TEST(Executable, ExitCodesTellUsageFromFailure) {
    TempDir dir;
    std::string log;
    // Code 2 stands for a command line without a required option, which the message must name.
    // Code 1 stands for a complete command line whose folder does not exist.
    EXPECT_EQ(RunToEnd(JIGSAW_CONTENT_EXE, {"serve"}, log), 2);
    EXPECT_NE(log.find("--dir"), std::string::npos) << log;
    EXPECT_EQ(RunToEnd(JIGSAW_CONTENT_EXE, {"serve", "--dir", (dir / "absent").string()}, log), 1);
    EXPECT_EQ(RunToEnd(JIGSAW_CONTENT_EXE, {"build", "--out", (dir / "p").string(), "--from", (dir / "absent").string()}, log), 1);
}
