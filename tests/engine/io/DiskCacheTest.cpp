/*
 * Writes entries into a cache folder, reads them back, and changes the files by hand in between to
 * see what the cache still accepts. The fixture's two helpers settle frames after a write or a
 * read, so a test looks at the outcome only once the work is over. Tests open more than one cache
 * on the same folder, which shows that an entry lives in its file and not in the cache object that
 * wrote it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/io/DiskCache.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
}  // namespace

class DiskCacheTest : public EngineTest {
protected:
    // What a read finds, its completion run on the main thread as a routine's would be.
    std::optional<std::vector<std::uint8_t>> Read(const engine::DiskCache& cache, const std::string& key) {
        engine::DiskCache::ReadRequest request = cache.Read(key);
        request.Arm();
        EXPECT_TRUE(SettleFrames());
        EXPECT_TRUE(request.Ready());
        return request.Result();
    }
    // ASSERT_TRUE returns from the function it stands in, so it fits this void helper. Read has a
    // value to return and must use EXPECT_TRUE.
    void Write(const engine::DiskCache& cache, const std::string& key, const std::string& text) {
        cache.Write(key, Bytes(text));
        ASSERT_TRUE(SettleFrames());
    }

    std::string folder = (dataDir / "cache").string();
};

TEST_F(DiskCacheTest, WhatIsWrittenIsReadBackByAnyLaterCacheOfTheFolder) {
    const std::string key = "http://photos.test/../../etc/passwd?x=1";
    Write(engine::DiskCache(folder, 1 << 20), key, "a photo's bytes");
    engine::DiskCache later(folder, 1 << 20);
    EXPECT_EQ(Read(later, key), Bytes("a photo's bytes"));
    EXPECT_EQ(Read(later, "http://photos.test/other"), std::nullopt);
    // The file's name is a digest inside the folder, whatever the key holds.
    fs::path path = later.PathFor(key);
    EXPECT_EQ(path.parent_path(), fs::path(folder));
    EXPECT_TRUE(fs::exists(path));
    // Position 16 means that sixteen hex digits come first and some other character follows. A
    // name of nothing but hex digits would give npos and fail.
    EXPECT_EQ(path.filename().string().find_first_not_of("0123456789abcdef"), 16u);
    later.Remove(key);
    EXPECT_EQ(Read(later, key), std::nullopt);
}

TEST_F(DiskCacheTest, AFileCutShortOrHoldingAnotherKeyIsNotTakenForTheBytes) {
    engine::DiskCache cache(folder, 1 << 20);
    Write(cache, "a", "0123456789");
    std::ifstream in(cache.PathFor("a"), std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The third case shows the layout: key, newline, length in decimal, newline, bytes. Its length
    // is right and only the key differs, so the key inside the file has to be compared too.
    struct Case {
        const char* name;
        std::string contents;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 3)},
        {"longer than it says", whole + "xyz"},
        {"another key's file under this name", "b\n10\n0123456789"},
        {"no length", "a\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        std::ofstream(cache.PathFor("a"), std::ios::binary | std::ios::trunc) << c.contents;
        EXPECT_EQ(Read(cache, "a"), std::nullopt) << c.name;
    }
}

TEST_F(DiskCacheTest, TheLeastRecentlyUsedFilesGoWhenTheFolderOutgrowsItsBudget) {
    // Three files of about 110 bytes in a budget of 350: a fourth pushes out the one used least
    // recently, and a read counts as a use.
    engine::DiskCache cache(folder, 350);
    const std::string body(100, 'x');
    for (const char* key : {"first", "second", "third"}) Write(cache, key, body);
    // Ages are set by hand because writes made moments apart could carry nearly equal times. The
    // read of "first" must renew its time, or it would be the oldest at three hours and go instead
    // of "second". With their headers the files take 110 or 111 bytes: four make 442, and without
    // "second" 331 remain, which fits 350.
    auto now = fs::file_time_type::clock::now();
    fs::last_write_time(cache.PathFor("first"), now - std::chrono::hours(3));
    fs::last_write_time(cache.PathFor("second"), now - std::chrono::hours(2));
    fs::last_write_time(cache.PathFor("third"), now - std::chrono::hours(1));
    ASSERT_TRUE(Read(cache, "first"));
    Write(cache, "fourth", body);
    EXPECT_TRUE(Read(cache, "first"));
    EXPECT_FALSE(Read(cache, "second"));
    EXPECT_TRUE(Read(cache, "third"));
    EXPECT_TRUE(Read(cache, "fourth"));
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder)) total += e.file_size();
    EXPECT_LE(total, 350u);
}

TEST_F(DiskCacheTest, AFileLargerThanTheBudgetIsSkippedAndLogged) {
    Write(engine::DiskCache(folder, 1 << 20), "key", "0123456789");
    engine::DiskCache fits(folder, 1 << 20);
    std::uintmax_t size = fs::file_size(fits.PathFor("key"));
    engine::LogCapture log;
    // The budget is inclusive: a file of exactly that size is read without a warning, and one byte
    // less turns it into a logged miss.
    EXPECT_EQ(Read(engine::DiskCache(folder, size), "key"), Bytes("0123456789")) << "a file the budget just holds";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(Read(engine::DiskCache(folder, size - 1), "key"), std::nullopt);
    EXPECT_EQ(log.Count(fits.PathFor("key") + " skipped: " + std::to_string(size) +
                        " bytes, more than the cache's budget of " + std::to_string(size - 1)),
              1);
}
