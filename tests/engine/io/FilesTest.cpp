/*
 * Exercises the file helpers against a real temporary folder: making folders, replacing and
 * reading whole files, opening regular files only, and choosing the data path. Failures are
 * expected as return values, some with a log line that the tests look up through a LogCapture. The
 * environment and the data path belong to the whole process, so an RAII class restores the former
 * and the fixture's destructor resets the latter.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "IoFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/io/Files.h"

using engine::Files;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    // A null value unsets the variable for the scope. The name is kept as a bare pointer, so it
    // must outlive this object; the literals used here do.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string at once, since the pointer from getenv may no
        // longer be good after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        // An empty optional means the variable was not set before, which is restored by unsetting
        // it and not by setting it to an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FilesTest : public ::testing::Test {
protected:
    ~FilesTest() override { Files::SetDataPath(""); }
    std::string In(const char* name) const { return Files::Join(folder.Path(), name); }
    TempFolder folder;
};

}  // namespace

TEST_F(FilesTest, CreateFolderMakesParentsAndFailsOnlyWhenAFileIsInTheWay) {
    std::string deep = In("Photos/2026/12");
    EXPECT_TRUE(Files::CreateFolder(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // A folder that already exists counts as success.
    EXPECT_TRUE(Files::CreateFolder(deep));

    ASSERT_TRUE(Files::WriteAll(In("plain"), "x"));
    engine::LogCapture log;
    EXPECT_FALSE(Files::CreateFolder(In("plain/sub")));
    EXPECT_TRUE(log.Contains("cannot create folder " + In("plain/sub")));
}

TEST_F(FilesTest, WriteAllReplacesTheWholeFileAndLeavesNothingElse) {
    std::vector<std::uint8_t> bytes(100'000);
    // i * 7 alone repeats every 256 bytes as a byte value; adding i / 256 shifts each following
    // block by one. Byte 0 is 0 and byte 256 is 1793 mod 256 = 1, so neighbouring blocks that were
    // swapped or dropped would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    std::string path = In("shot.png");
    // The first content is three times as long as the second, so a write that did not cut the old
    // file off would leave a tail of 'o'.
    ASSERT_TRUE(Files::WriteAll(path, std::string(300'000, 'o')));
    ASSERT_TRUE(Files::WriteAll(path, bytes));
    EXPECT_EQ(Files::ReadAll(path), bytes);
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
    // Replacing the file must not leave it readable by its owner alone, as a temporary file made
    // with mode 0600 would be.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
}

TEST_F(FilesTest, WritesAndReadsThatCannotHappenAreReportedNotThrown) {
    engine::LogCapture log;
    EXPECT_FALSE(Files::WriteAll(In("missing/shot.png"), "x"));
    EXPECT_TRUE(log.Contains("cannot write " + In("missing/shot.png")));
    EXPECT_FALSE(Files::ReadAll(In("nothing")));
    EXPECT_FALSE(Files::ReadText(In("nothing")));
    ASSERT_TRUE(Files::WriteAll(In("empty"), ""));
    EXPECT_EQ(Files::ReadText(In("empty")), "");
}

TEST_F(FilesTest, OnlyARegularFileOpensAndWhatElseStandsAtThePathIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(Files::WriteAll(In("plain"), "0123456789"));
    fs::create_directory(In("folder"));
    fs::create_symlink(In("plain"), In("link"));
    fs::create_symlink("/dev/zero", In("zero"));
    // Nothing writes to this FIFO, and a plain blocking open for reading would wait for a writer,
    // so a wrong order of checks would hang the test.
    ASSERT_EQ(::mkfifo(In("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string error;
    };
    // "link" leads to a good regular file and is still refused: it is the thing at the path itself
    // that counts, not its target.
    const Case cases[] = {
        {In("folder"), "a directory, not a regular file"},
        {In("link"), "a symbolic link, not a regular file"},
        {In("zero"), "a symbolic link, not a regular file"},
        {In("fifo"), "a FIFO, not a regular file"},
        {"/dev/null", "a device, not a regular file"},
        {In("plain/below"), "Not a directory"},
        {In("absent"), ""},
    };
    for (const Case& c : cases) {
        Files::RegularFile file = Files::RegularFile::Open(c.path);
        EXPECT_FALSE(file) << c.path;
        EXPECT_EQ(file.Error(), c.error) << c.path;
        EXPECT_FALSE(file.Read(1)) << c.path;
    }

    Files::RegularFile file = Files::RegularFile::Open(In("plain"));
    ASSERT_TRUE(file) << file.Error();
    EXPECT_EQ(file.Size(), 10u);
    auto text = [](const std::optional<std::vector<std::uint8_t>>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(failed)";
    };
    EXPECT_EQ(text(file.Read(4)), "0123");
    // What is appended after the open is not read: the size at the open bounds every read.
    std::ofstream(In("plain"), std::ios::app) << "more";
    // Four of the ten bytes are gone, so a request for 100 yields the six that remain, though the
    // file now holds 14.
    EXPECT_EQ(text(file.Read(100)), "456789");
    // At the end a read succeeds with no bytes; a failure would come out as "(failed)".
    EXPECT_EQ(text(file.Read(1)), "");

    auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(In("plain"), old);
    // Touch is called on the moved-to object to show that the open file goes along with the move.
    // The four-hour margin tells a renewed time from the old one without depending on the exact
    // clock.
    Files::RegularFile moved = std::move(file);
    EXPECT_TRUE(moved.Touch());
    EXPECT_GT(fs::last_write_time(In("plain")), old + std::chrono::hours(4));
}

TEST_F(FilesTest, DataPathFollowsTheOverrideThenXdgThenHome) {
    std::string xdg = In("xdg"), home = In("home");
    struct Case {
        const char* name;
        const char* xdgValue;
        std::string overridePath;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", xdg.c_str(), In("chosen"), In("chosen")},
        {"xdg", xdg.c_str(), "", Files::Join(xdg, "jigsaw")},
        {"relative xdg is ignored", "relative/dir", "", Files::Join(home, ".local/share/jigsaw")},
        {"no xdg", nullptr, "", Files::Join(home, ".local/share/jigsaw")},
    };
    EnvVar homeVar("HOME", home.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew in each pass, so one case's value is undone before the next is set. The cases
        // hold pointers into xdg, which therefore has to live as long as they do.
        EnvVar xdgVar("XDG_DATA_HOME", c.xdgValue);
        Files::SetDataPath(c.overridePath);
        EXPECT_EQ(Files::DataPath(), c.expected);
        // Nothing in the test makes these folders, so asking for the data path must have created
        // them.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}
