// F11 in the real game's window on an X server of its own (Xvfb), bare and with a window manager
// where one is installed: full screen covers the whole display, the game draws at that size, and
// F11 again puts the window back exactly where and as large as it was.

#include <gtest/gtest.h>

#ifdef JIGSAW_TEST_X11
#include <nlohmann/json.hpp>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "TempDir.h"
#include "XDisplay.h"

using nlohmann::json;

namespace full_screen_test {
namespace {
// Both sides exceed the 540x960 window, so a window at 0,0 ends at pixel 539,959 and leaves the
// last pixel, 999,1099, uncovered. The Drawn checks on that corner rest on this.
constexpr int kScreenWidth = 1000, kScreenHeight = 1100;

// Position on the display and size in pixels. The defaulted comparison covers all four fields, so
// a window that comes back one pixel off counts as different.
struct Placement {
    int x, y, width, height;
    bool operator==(const Placement&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << p.width << "x" << p.height << " at " << p.x << "," << p.y;
}

// XGetWindowAttributes gives x and y relative to the parent, which may be a window manager's
// frame, so only the size is taken from it. Translating the window's own 0,0 to the root gives its
// place on the display.
Placement PlacementOf(Display* display, ::Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Whether the display shows anything but the server's black at that point.
bool Drawn(Display* display, int x, int y) {
    // Reading from the root window takes in whatever windows are visible there. The point must lie
    // on the screen, or the X server answers with an error.
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The server runs at 24 bits of colour, so only the low three bytes count.
    return (pixel & 0xFFFFFF) != 0;
}

// A window manager that follows the EWMH convention sets this property on the root window. Without
// it the call still succeeds but returns no items, so a count of 1 means the manager has announced
// itself.
bool WindowManagerAnnounced(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                       &after, &value);
    if (value) XFree(value);
    return count == 1;
}

class FullScreenTest : public ::testing::Test {
protected:
    // One round trip on a fresh server: with windowManager empty, a bare one.
    void RoundTrip(const std::string& windowManager) {
        ChildProcess xvfb("/usr/bin/env",
                          {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                           std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"},
                          dir / "xvfb.log");
        // With -displayfd 1 the server picks a free display number and prints it on standard
        // output once it accepts clients: "5" becomes the name ":5".
        auto number = xvfb.ReadLine(20'000);
        ASSERT_TRUE(number) << ReadBytes(dir / "xvfb.log");
        const std::string name = ":" + *number;
        Display* display = XOpenDisplay(name.c_str());
        ASSERT_NE(display, nullptr);
        // A failed ASSERT returns early from this function; the connection is then closed before
        // xvfb, declared earlier, is destroyed.
        std::unique_ptr<Display, int (*)(Display*)> closing(display, XCloseDisplay);
        setenv("DISPLAY", name.c_str(), 1);
        std::optional<ChildProcess> manager;
        if (!windowManager.empty()) manager.emplace("/usr/bin/env", std::vector<std::string>{windowManager}, dir / "wm.log");
        unsetenv("DISPLAY");
        // The game starts only after the manager has announced itself, so that its window is
        // managed from the beginning.
        if (manager) {
            ASSERT_TRUE(Eventually([&] { return WindowManagerAnnounced(display); })) << ReadBytes(dir / "wm.log");
        }

        setenv("DISPLAY", name.c_str(), 1);
        ChildProcess game(JIGSAW_EXE, {"--content-url", "http://127.0.0.1:9", "--data-dir", (dir / "data").string(), "--script", "-"},
                          dir / "game.log", {}, true);
        unsetenv("DISPLAY");
        ::Window window = 0;
        ASSERT_TRUE(Eventually([&] { return (window = xdisplay::FindGameWindow(display)) != 0; })) << ReadBytes(dir / "game.log");

        json state = State(game);
        const Placement windowed = PlacementOf(display, window);
        EXPECT_EQ(windowed.width, 540);
        EXPECT_EQ(windowed.height, 960);
        EXPECT_EQ(state["window"], (json{{"width", 540}, {"height", 960}, {"fullscreen", false}}));
        // The corner has to be black now, or finding it drawn in full screen would prove nothing.
        EXPECT_FALSE(Drawn(display, kScreenWidth - 1, kScreenHeight - 1)) << "the window leaves the corner free";

        ASSERT_TRUE(game.WriteStdin("key F11\n"));
        const Placement display_{0, 0, kScreenWidth, kScreenHeight};
        // The window's geometry and the size the game reports need not change at the same moment,
        // so both are polled until they agree. Each attempt also moves the game three frames on
        // through State.
        EXPECT_TRUE(Eventually([&] {
            state = State(game);
            return PlacementOf(display, window) == display_ && state["window"]["width"] == kScreenWidth;
        })) << PlacementOf(display, window) << "; the game says " << state["window"];
        EXPECT_EQ(state["window"], (json{{"width", kScreenWidth}, {"height", kScreenHeight}, {"fullscreen", true}}));
        EXPECT_TRUE(Drawn(display, kScreenWidth - 1, kScreenHeight - 1)) << "the game draws the whole display";

        ASSERT_TRUE(game.WriteStdin("key F11\n"));
        // The comparison is with the placement measured before the first F11, position included,
        // since a window manager may have put the window anywhere.
        EXPECT_TRUE(Eventually([&] {
            state = State(game);
            return PlacementOf(display, window) == windowed && state["window"]["width"] == windowed.width;
        })) << PlacementOf(display, window) << " instead of " << windowed << "; the game says " << state["window"];
        EXPECT_EQ(state["window"], (json{{"width", 540}, {"height", 960}, {"fullscreen", false}}));
        EXPECT_FALSE(Drawn(display, kScreenWidth - 1, kScreenHeight - 1));

        ASSERT_TRUE(game.WriteStdin("quit\n"));
        EXPECT_EQ(game.Wait(30'000), 0) << ReadBytes(dir / "game.log");
        // The connection must be closed while the server still runs: Xlib ends the whole process
        // when it finds its server gone.
        closing.reset();
        if (manager) manager->Signal(SIGTERM);
        xvfb.Signal(SIGTERM);
        xvfb.Wait(10'000);
    }

    // A few frames, then the state line they end with.
    static json State(ChildProcess& game) {
        // A failed write or a missing answer gives null json. Looking up "window" in it yields
        // null again, which equals no size, so a polling caller simply tries again.
        if (!game.WriteStdin("frames 3\nstate\n")) return {};
        auto line = game.ReadLine(30'000);
        return line ? json::parse(*line) : json{};
    }

    template <class Condition>
    static bool Eventually(Condition condition) {
        // The deadline is looked at only after a failed attempt, so the condition runs at least
        // once, and a slow one can take the wait past 15 seconds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    TempDir dir;
};
}  // namespace

TEST_F(FullScreenTest, OnABareXServerTheWindowCoversTheDisplayAndComesBackExactly) {
    if (!xdisplay::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; no X server to test against";
    // A fatal failure inside RoundTrip returns from RoundTrip alone; anything added after this
    // call would still run.
    RoundTrip("");
}

TEST_F(FullScreenTest, UnderAWindowManagerFullScreenComesBackExactly) {
    if (!xdisplay::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; no X server to test against";
    if (!xdisplay::OnPath("openbox")) GTEST_SKIP() << "no window manager (openbox) installed";
    RoundTrip("openbox");
}

}  // namespace full_screen_test
#endif
