// jigsaw-assets --format and --check on prefab files, through the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class FormatCommandTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // reuse the same path, so it is emptied before each one as well as after.
    FormatCommandTest() : dir(fs::temp_directory_path() / ("jigsaw-format-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FormatCommandTest() override { fs::remove_all(dir); }

    // Returns the exit code, or -1 when the program did not exit normally, which matches neither
    // expected result. The shell splits the arguments at spaces, which is how one call passes
    // several files.
    static int Run(const std::string& arguments) {
        int status = std::system((std::string(JIGSAW_ASSETS_EXE) + " " + arguments + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Run
    // starts the tool. Binary mode keeps line endings byte for byte.
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(dir / file, std::ios::binary) << text; }
    std::string Read(const fs::path& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string PathOf(const fs::path& file) const { return (dir / file).string(); }

    fs::path dir;
};

}  // namespace

TEST_F(FormatCommandTest, CheckNamesWhatFormatRewritesAndASecondFormatChangesNothing) {
    const std::string loose = "{\n \"name\": \"Root\",\n \"rect\": {\n  \"size\": [\n   10,\n   20\n  ]\n }\n}\n";
    Write("Loose.prefab.json", loose);
    Write("Tidy.prefab.json", "{ \"name\": \"Tidy\" }\n");

    // One untidy file is enough for exit code 1, even when the other is already tidy.
    EXPECT_EQ(Run("--check " + PathOf("Loose.prefab.json") + " " + PathOf("Tidy.prefab.json")), 1);
    EXPECT_EQ(Read("Loose.prefab.json"), loose) << "--check writes nothing";
    EXPECT_EQ(Run("--check " + PathOf("Tidy.prefab.json")), 0);

    EXPECT_EQ(Run("--format " + PathOf("Loose.prefab.json") + " " + PathOf("Tidy.prefab.json")), 0);
    const std::string once = Read("Loose.prefab.json");
    EXPECT_EQ(once, "{ \"name\": \"Root\", \"rect\": { \"size\": [10, 20] } }\n");
    EXPECT_EQ(Read("Tidy.prefab.json"), "{ \"name\": \"Tidy\" }\n");
    // Formatted text must be a fixed point: the second run succeeds and leaves the same bytes.
    EXPECT_EQ(Run("--format " + PathOf("Loose.prefab.json")), 0);
    EXPECT_EQ(Read("Loose.prefab.json"), once);
    EXPECT_EQ(Run("--check " + PathOf("Loose.prefab.json")), 0);
}

TEST_F(FormatCommandTest, MalformedOrMissingFilesFailAndStayUntouched) {
    // The JSON stops before its value, so parsing has to fail before anything is written back.
    Write("Broken.prefab.json", "{ \"name\": ");
    EXPECT_EQ(Run("--format " + PathOf("Broken.prefab.json")), 1);
    EXPECT_EQ(Read("Broken.prefab.json"), "{ \"name\": ");
    EXPECT_EQ(Run("--check " + PathOf("Absent.prefab.json")), 1);
}
