// The renderer of the real binary's window on a display that offers no direct rendering (Xvfb),
// where OpenGL would be drawn by the CPU: the software renderer is taken without any OpenGL library
// being loaded to find that out, and SDL_RENDER_DRIVER still names the renderer when it is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "ChildProcess.h"
#include "MappedFiles.h"
#include "TempDir.h"
#include "XDisplay.h"
#include "XvfbServer.h"

namespace window_renderer_test {
// Nothing listens on the discard port; the first frame needs no download.
constexpr const char* kNoDownloads = "http://127.0.0.1:9";

TEST(WindowRendererTest, OpenGlIsLeftUnloadedUnlessTheEnvironmentNamesIt) {
    if (!xdisplay::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; no X server to test against";
    struct Case {
        const char* what;
        const char* driver;  // SDL_RENDER_DRIVER, null for unset
        const char* renderer;
        bool openGlMapped;
    };
    for (const Case& c : {Case{"no renderer named", nullptr, "software", false}, Case{"opengl named", "opengl", "opengl", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        XvfbServer xvfb(dir / "xvfb.log");
        ASSERT_FALSE(xvfb.Name().empty()) << ReadBytes(dir / "xvfb.log");
        setenv("DISPLAY", xvfb.Name().c_str(), 1);
        if (c.driver) setenv("SDL_RENDER_DRIVER", c.driver, 1);
        ChildProcess game(JIGSAW_EXE, {"--data-dir", (dir / "data").string(), "--content-url", kNoDownloads, "--script", "-"},
                          dir / "game.log", {}, true);
        unsetenv("DISPLAY");
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_TRUE(game.WriteStdin("frames 1\nstate\n"));
        ASSERT_TRUE(game.ReadLine(60'000)) << ReadBytes(dir / "game.log");
        // The first frame is drawn: whatever the choice loaded is still mapped.
        std::set<std::string> openGl = OpenGlLibrariesMapped(game.Pid());
        game.CloseStdin();
        EXPECT_EQ(game.Wait(30'000), 0);
        std::string log = ReadBytes(dir / "game.log");
        EXPECT_NE(log.find(std::string("Window renderer: ") + c.renderer), std::string::npos) << log;
        if (c.openGlMapped) {
            EXPECT_FALSE(openGl.empty());
        } else {
            EXPECT_TRUE(openGl.empty()) << *openGl.begin();
        }
    }
}

}  // namespace window_renderer_test
