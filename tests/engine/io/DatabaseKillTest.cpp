#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "IoFixture.h"
#include "engine/io/Database.h"
#include "engine/io/Files.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace database_kill_test {
namespace {

std::string BigRecord(char fill, std::size_t size) {
    return std::string(R"({"Tag":")") + fill + R"(","Fill":")" + std::string(size, fill) + R"("})";
}

// Opens the store, says so, and saves the two values in turn for as long as it lives, telling of
// each save it finished.
[[noreturn]] void Writer(const std::string& file, const std::string& a, const std::string& b, int readyFd) {
    {
        engine::Database db(file);
        char ready = db.IsOpen() ? 1 : 0;
        if (::write(readyFd, &ready, 1) != 1 || !ready) _exit(2);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (long i = 0; std::chrono::steady_clock::now() < end; ++i) {
            if (!db.WriteRecord("JigsawData", i % 2 ? b : a)) _exit(3);
            char saved = 1;
            (void)::write(readyFd, &saved, 1);
        }
    }
    _exit(0);
}

std::string IntegrityCheck(const std::string& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    std::string verdict = "cannot open";
    sqlite3_exec(
        raw, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    return verdict;
}

}  // namespace

// The process is killed in the middle of saves, over and over; every time the store must hold one
// of the two whole values and be a sound database.
TEST(DatabaseKillTest, KilledWriterLeavesTheOldOrTheNewValue) {
    constexpr int kKills = 200;
    TempFolder folder;
    const std::string file = engine::Files::Join(folder.Path(), engine::Database::kFileName);
    // About the size of a player record, and different lengths so that a torn write shows.
    const std::string a = BigRecord('a', 64 * 1024);
    const std::string b = BigRecord('b', 48 * 1024);
    // The store starts out holding b, and each writer saves a first: a kill before that first commit
    // must leave b. Each kill waits for up to two finished saves and then lands somewhere within the
    // next one, however slow the disk or the build.
    std::chrono::microseconds saveUs{};
    {
        engine::Database db(file);
        ASSERT_TRUE(db.WriteRecord("JigsawData", a));
        auto started = std::chrono::steady_clock::now();
        for (int i = 1; i <= 5; ++i) ASSERT_TRUE(db.WriteRecord("JigsawData", i % 2 ? b : a));
        saveUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 5;
    }
    std::mt19937 rng(20261229);
    std::uniform_int_distribution<long> delayUs(0, saveUs.count() + 500);
    std::uniform_int_distribution<int> savesFirst(0, 2);
    int sawA = 0, sawB = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            Writer(file, a, b, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ssize_t got = ::read(pipeFds[0], &ready, 1);
        if (got == 1 && ready == 1) {
            char saved = 0;
            for (int n = savesFirst(rng); n > 0 && ::read(pipeFds[0], &saved, 1) == 1;) --n;
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        }
        ::kill(pid, SIGKILL);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_EQ(got, 1) << "the writer died before it opened the store";
        ASSERT_EQ(ready, 1) << "the writer could not open the store";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own at kill " << kill;

        engine::Database reopened(file);
        auto read = reopened.ReadRecord("JigsawData");
        ASSERT_EQ(read.status, engine::Database::ReadStatus::Found) << "kill " << kill;
        ASSERT_TRUE(read.text == a || read.text == b)
            << "kill " << kill << ": a value of " << read.text.size() << " bytes is neither one";
        (read.text == a ? sawA : sawB)++;
        ASSERT_EQ(IntegrityCheck(file), "ok") << "kill " << kill;
    }
    // Kills landed on both sides of the alternation, so both commit orders were interrupted.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}

}  // namespace database_kill_test
