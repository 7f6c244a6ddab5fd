/*
 * Checks which facts about a display make RenderDriverChoice give a reason for the software
 * renderer, and which display names it takes for local ones. The facts are filled in by hand
 * rather than gathered from the machine. The cases build on each other: the desktop starts from
 * the bare X server, and the later rows change one fact of such a base.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/RenderDriverChoice.h"

using engine::RenderDriverChoice;

namespace render_driver_choice_test {

// What the system shows decides the renderer; the environment's own choice overrides it.
TEST(RenderDriverChoiceTest, TheSoftwareRendererComesFirstWhereOpenGlWouldBeTheCpus) {
    using Facts = RenderDriverChoice::Facts;
    // Takes the facts by value, so a case gets a changed copy and its base stays as it was for the
    // next one.
    auto with = [](Facts f, auto change) {
        change(f);
        return f;
    };
    const Facts xvfb = with(Facts{}, [](Facts& f) { f.videoDriver = "x11", f.displayName = ":99"; });
    const Facts desktop = with(xvfb, [](Facts& f) { f.displayName = ":0", f.directRendering = f.renderNode = true; });
    const Facts wayland = with(Facts{}, [](Facts& f) { f.videoDriver = "wayland"; });
    struct Case {
        const char* what;
        Facts facts;
        bool software;
    };
    const Case cases[] = {
        {"an X server without DRI3 or DRI2 (Xvfb)", xvfb, true},
        {"an X server that hands out a graphics device", desktop, false},
        {"a renderer named in SDL_RENDER_DRIVER", with(xvfb, [](Facts& f) { f.driverNamed = true; }), false},
        {"Mesa told to draw on the CPU", with(desktop, [](Facts& f) { f.softwareGlAsked = true; }), true},
        {"a display on another machine", with(desktop, [](Facts& f) { f.displayName = "laptop:10.0"; }), true},
        {"a display through its socket path", with(desktop, [](Facts& f) { f.displayName = "unix:0"; }), false},
        {"Wayland with a render node", with(wayland, [](Facts& f) { f.renderNode = true; }), false},
        {"Wayland without one", wayland, true},
        {"another video driver, left to SDL", with(Facts{}, [](Facts& f) { f.videoDriver = "kmsdrm"; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null reason means the software renderer is not asked for; the wording of a reason is
        // not checked.
        EXPECT_EQ(RenderDriverChoice::WhySoftware(c.facts) != nullptr, c.software);
    }
}

TEST(RenderDriverChoiceTest, ADisplayNameWithAHostIsRemote) {
    // An empty name counts as local, and so does a socket path, whatever stands before its colon.
    for (const char* local : {":0", ":57.0", "unix:1", "/tmp/.X11-unix/X0", "/private/tmp/com.apple.launchd.x/org.xquartz:0", ""})
        EXPECT_TRUE(RenderDriverChoice::LocalDisplay(local)) << local;
    for (const char* remote : {"localhost:10.0", "192.168.1.4:0", "[::1]:0", "host.example:0.1"})
        EXPECT_FALSE(RenderDriverChoice::LocalDisplay(remote)) << remote;
}

}  // namespace render_driver_choice_test
