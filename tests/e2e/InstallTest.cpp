// The desktop install: the build installed into a scratch DESTDIR with the prefix /usr, the
// installed game run from another folder, and the desktop entry and metainfo checked by the
// desktop's own validators.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

Ran RunProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& scratch, const fs::path& folder = {}) {
    ChildProcess child(program, arguments, scratch / "stderr.txt", folder);
    Ran r;
    while (auto line = child.ReadLine(120'000)) r.out += *line + "\n";
    r.code = child.Wait(10'000);
    r.err = ReadBytes(scratch / "stderr.txt");
    return r;
}

// Relative paths of the files under root, CMake's own bookkeeping left out.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(entry.path(), root).generic_string();
        if (entry.is_regular_file() && !relative.starts_with("CMakeFiles/")) files.insert(relative);
    }
    return files;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ran r = RunProgram(CMAKE_COMMAND,
                    {"-E", "env", "DESTDIR=" + (dir / "stage").string(), CMAKE_COMMAND, "--install", JIGSAW_BUILD_DIR, "--prefix", "/usr"},
                    dir.Path());
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        prefix = dir / "stage/usr";
        elsewhere = dir / "elsewhere";
        fs::create_directories(elsewhere);
    }

    fs::path Bin(const std::string& name) const { return prefix / JIGSAW_INSTALL_BINDIR / name; }
    fs::path Data(const std::string& rest) const { return prefix / JIGSAW_INSTALL_DATADIR / rest; }

    // The installed game, headless, from a folder that is neither the build's nor the install's.
    // It plays the smoke test's script: a new player through the loading scene and the menu into
    // the first level.
    Ran Play(std::vector<std::string> arguments, const std::string& url = "http://127.0.0.1:9") {
        // A new player each time.
        const std::string data = (dir / ("data" + std::to_string(++runs))).string();
        arguments.insert(arguments.end(), {"--headless", "--seed", "7", "--data-dir", data, "--content-url", url,
                                           "--script", JIGSAW_SOURCE_DIR "/tests/e2e/smoke.jigsaw"});
        return RunProgram(Bin("jigsaw").string(), arguments, dir.Path(), elsewhere);
    }

    TempDir dir;
    fs::path prefix;
    fs::path elsewhere;
    int runs = 0;
};

// The value of a "Key=value" line of a desktop entry.
std::string DesktopValue(const std::string& entry, const std::string& key) {
    std::smatch m;
    return std::regex_search(entry, m, std::regex("(^|\n)" + key + "=([^\n]*)")) ? m[2].str() : "";
}

// What a source file compares its word against, in the order written: `flag == "--seed"`.
std::vector<std::string> ComparedWords(const fs::path& source, const std::string& variable) {
    std::vector<std::string> words;
    std::string text = ReadBytes(source);
    const std::regex compared(variable + R"( == "([^"]+)\")");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), compared); it != std::sregex_iterator(); ++it)
        words.push_back((*it)[1]);
    return words;
}

// The names a source file's command table starts its rows with, in the order written:
// `{"frames", 1, "frames N ...", ...`.
std::vector<std::string> TabledCommands(const fs::path& source) {
    std::vector<std::string> words;
    std::string text = ReadBytes(source);
    const std::regex row(R"re(\{"([a-z]+)", [0-9]+, )re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
        words.push_back((*it)[1]);
    return words;
}

}  // namespace

TEST_F(InstallTest, PutsTheProgramsTheAssetsAndTheDesktopFilesIntoTheGnuFolders) {
    for (const char* program : {"jigsaw", "jigsaw-content"}) {
        fs::perms perms = fs::status(Bin(program)).permissions();
        EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program;
    }
    // Every file of the build's asset folder, and nothing else, under share/jigsaw.
    std::set<std::string> built;
    for (const std::string& file : FilesUnder(fs::path(JIGSAW_BUILD_DIR) / "assets"))
        if (file.find('/') != std::string::npos) built.insert(file);
    EXPECT_GT(built.size(), 200u);
    EXPECT_EQ(FilesUnder(Data("jigsaw")), built);

    std::vector<fs::path> desktop = {Data("applications/org.jigsaw.game.desktop"), Data("metainfo/org.jigsaw.game.metainfo.xml"),
                                     Data("icons/hicolor/scalable/apps/org.jigsaw.game.svg"),
                                     prefix / JIGSAW_INSTALL_MANDIR / "man6/jigsaw.6"};
    for (int size : {48, 64, 128, 256})
        desktop.push_back(Data("icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/org.jigsaw.game.png"));
    for (const fs::path& file : desktop) EXPECT_GT(fs::exists(file) ? fs::file_size(file) : 0, 0u) << file;
}

TEST_F(InstallTest, InstalledGamePlaysFromAnotherFolderAgainstTheContentServer) {
    Ran built = RunProgram(Bin("jigsaw-content").string(), {"build", "--out", (dir / "pack").string(), "--size", "96"}, dir.Path());
    ASSERT_EQ(built.code, 0) << built.err;
    ChildProcess server(Bin("jigsaw-content").string(), {"serve", "--dir", (dir / "pack").string(), "--port", "0"}, dir / "server.log");
    std::string url = server.ReadLine(10'000).value_or("");
    ASSERT_TRUE(std::regex_match(url, std::regex(R"(http://127\.0\.0\.1:\d+)"))) << url;

    Ran r = Play({}, url);
    server.Signal(SIGTERM);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"scene\":\"Game\""), std::string::npos) << r.out;
    // The photos came: no download failed, nothing was missing.
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST_F(InstallTest, InstalledGameReadsTheAssetsInstalledWithItUnlessToldOtherwise) {
    fs::remove(Data("jigsaw/Scenes/Main.prefab.json"));
    Ran without = Play({});
    EXPECT_EQ(without.code, 2) << without.err;
    EXPECT_NE(without.err.find("Cannot load prefab Scenes/Main.prefab.json"), std::string::npos) << without.err;

    Ran overridden = Play({"--assets", (fs::path(JIGSAW_BUILD_DIR) / "assets").string()});
    EXPECT_EQ(overridden.code, 0) << overridden.err;
    EXPECT_NE(overridden.out.find("\"scene\":\"Game\""), std::string::npos) << overridden.out;
}

TEST_F(InstallTest, InstalledGameTellsItsVersion) {
    Ran r = RunProgram(Bin("jigsaw").string(), {"--version"}, dir.Path(), elsewhere);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "jigsaw " JIGSAW_EXPECTED_VERSION "\n");
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheirValidatorsAndNameWhatWasInstalled) {
    ASSERT_STRNE(DESKTOP_FILE_VALIDATE, "") << "desktop-file-validate is missing: make deps installs desktop-file-utils";
    ASSERT_STRNE(APPSTREAMCLI, "") << "appstreamcli is missing: make deps installs appstream";
    const fs::path entryFile = Data("applications/org.jigsaw.game.desktop");
    const fs::path metainfoFile = Data("metainfo/org.jigsaw.game.metainfo.xml");
    Ran entryCheck = RunProgram(DESKTOP_FILE_VALIDATE, {entryFile.string()}, dir.Path());
    EXPECT_EQ(entryCheck.code, 0) << entryCheck.out << entryCheck.err;
    EXPECT_EQ(entryCheck.out + entryCheck.err, "") << "warnings or hints";
    Ran metainfoCheck = RunProgram(APPSTREAMCLI, {"validate", "--no-net", metainfoFile.string()}, dir.Path());
    EXPECT_EQ(metainfoCheck.code, 0) << metainfoCheck.out << metainfoCheck.err;

    // What the validators cannot see: the entry, the metainfo and the icons agree with each other
    // and with what was installed.
    std::string entry = ReadBytes(entryFile);
    EXPECT_TRUE(fs::exists(Bin(DesktopValue(entry, "Exec")))) << DesktopValue(entry, "Exec");
    std::string icon = DesktopValue(entry, "Icon");
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        EXPECT_TRUE(fs::exists(Data("icons/hicolor/" + std::string(size) + "/apps/" + icon + ".png"))) << icon << " " << size;
    EXPECT_TRUE(fs::exists(Data("icons/hicolor/scalable/apps/" + icon + ".svg"))) << icon;
    std::string metainfo = ReadBytes(metainfoFile);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + entryFile.filename().string() + "</launchable>"), std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" JIGSAW_EXPECTED_VERSION "\""), std::string::npos);
}

TEST_F(InstallTest, ManPageListsEveryFlagAndEveryScriptCommand) {
    std::string page = ReadBytes(prefix / JIGSAW_INSTALL_MANDIR / "man6/jigsaw.6");
    ASSERT_FALSE(page.empty());
    // The words of each paragraph's tag (the line after ".TP" or ".TQ"), roff's escapes undone.
    std::set<std::string> tagged;
    const std::regex tag(R"(\.T[PQ]\n\.[BIR]* *([^\n]*))");
    const std::regex word(R"([^ ",]+)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it) {
        std::string line = std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-");
        for (auto w = std::sregex_iterator(line.begin(), line.end(), word); w != std::sregex_iterator(); ++w) tagged.insert(w->str());
    }
    const fs::path source = JIGSAW_SOURCE_DIR;
    std::vector<std::string> flags = ComparedWords(source / "app/AppSettings.cpp", "flag");
    std::vector<std::string> commands = TabledCommands(source / "engine/driver/Driver.cpp");
    EXPECT_GE(flags.size(), 12u);
    EXPECT_GE(commands.size(), 11u);
    for (const std::string& flag : flags) EXPECT_TRUE(tagged.contains(flag)) << flag << " is not in the man page";
    for (const std::string& command : commands) EXPECT_TRUE(tagged.contains(command)) << command << " is not in the man page";
}
