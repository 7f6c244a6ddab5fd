// The libraries only some runs need (libcurl for downloads, SDL_mixer for sound) are not part of a
// launch: the real binary maps neither when its first frame is on screen, both once it has asked
// for its first download and played its first sound; and where a library found in their place
// lacks what the game calls, the game says so once and goes on without downloads or sound.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "ChildProcess.h"
#include "MappedFiles.h"
#include "TempDir.h"

#ifdef JIGSAW_TEST_X11
#include "XDisplay.h"
#include "XvfbServer.h"
#endif

namespace launch_libraries_test {
// Nothing listens on the discard port: the ad configuration's download fails at once.
constexpr const char* kNoDownloads = "http://127.0.0.1:9";

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

#ifdef JIGSAW_TEST_X11
TEST(LaunchLibrariesTest, TheFirstFrameIsShownBeforeLibcurlOrTheMixerIsMapped) {
    if (!xdisplay::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; no X server to test against";
    TempDir dir;
    XvfbServer xvfb(dir / "xvfb.log");
    ASSERT_FALSE(xvfb.Name().empty()) << ReadBytes(dir / "xvfb.log");
    setenv("DISPLAY", xvfb.Name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ChildProcess game(JIGSAW_EXE, {"--data-dir", (dir / "data").string(), "--content-url", kNoDownloads, "--script", "-"},
                      dir / "game.log", {}, true);
    unsetenv("DISPLAY");
    unsetenv("SDL_AUDIODRIVER");
    // The loading scene asks for the ad configuration in its first frame and starts the music in
    // its second.
    ASSERT_TRUE(game.WriteStdin("frames 1\nstate\n"));
    ASSERT_TRUE(game.ReadLine(60'000)) << ReadBytes(dir / "game.log");
    std::set<std::string> atFirstFrame = FilesMapped(game.Pid(), {"libcurl", "libSDL2_mixer"});
    EXPECT_TRUE(atFirstFrame.empty()) << *atFirstFrame.begin();
    ASSERT_TRUE(game.WriteStdin("frames 2\nsettle\nstate\n"));
    ASSERT_TRUE(game.ReadLine(60'000)) << ReadBytes(dir / "game.log");
    EXPECT_EQ(FilesMapped(game.Pid(), {"libcurl"}).size(), 1u) << "the download did not load libcurl";
    EXPECT_EQ(FilesMapped(game.Pid(), {"libSDL2_mixer"}).size(), 1u) << "the music did not load the mixer";
    game.CloseStdin();
    EXPECT_EQ(game.Wait(30'000), 0) << ReadBytes(dir / "game.log");
    std::string log = ReadBytes(dir / "game.log");
    EXPECT_NE(log.find("Failed to download file " + std::string(kNoDownloads)), std::string::npos) << log;
}
#endif

TEST(LaunchLibrariesTest, WithoutUsableLibcurlAndMixerTheGameSaysSoOnceAndGoesOn) {
    TempDir dir;
    {
        std::ofstream script(dir / "script");
        script << "frames 3\nsettle\nframes 60\nstate\n";
    }
    // Empty libraries under the real ones' names, found before them.
    setenv("LD_LIBRARY_PATH", JIGSAW_STAND_IN_LIBRARIES, 1);
    std::string err;
    int status = RunToEnd(JIGSAW_EXE, {"--headless", "--data-dir", (dir / "data").string(), "--content-url", kNoDownloads,
                                       "--script", (dir / "script").string()},
                          err);
    unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(Count(err, "HTTP: libcurl could not be loaded ("), 1u) << err;
    EXPECT_NE(err.find("curl_global_init"), std::string::npos) << "the missing function is not named: " << err;
    EXPECT_NE(err.find("Failed to download file " + std::string(kNoDownloads)), std::string::npos) << err;
    EXPECT_EQ(Count(err, "Audio: no output at all, sounds stay silent (SDL_mixer could not be loaded ("), 1u) << err;
}

}  // namespace launch_libraries_test
