// How runs of the real jigsaw binary end: the exit statuses the README lists, a stop signal to a
// headless run, a store that cannot be written, and a window that goes from outside (under Xvfb,
// where it is installed). Every way out that the game survives saves the record first.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ChildProcess.h"
#include "StoredRecord.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Nothing listens on the discard port: downloads fail at once, which none of these runs minds.
constexpr const char* kNoServer = "http://127.0.0.1:9";
// Through the loading scene to the menu, past a new player's check-in, then open the picture
// choice: it draws four offers into the record, which only a later save can store.
constexpr const char* kToTheOffers =
    "wait 21\ntap UI/CheckInPanel/Card/GetBtn\nwait 1\ntap UI/DynamicRolePanel/SelectPartManager/Card0\nwait 4.5\n"
    "tap UI/DynamicRolePanel/PlayBtn\ntap UI/MainPanel/PlayBtn\nsettle\nstate\n";

class EndingsTest : public ::testing::Test {
protected:
    std::vector<std::string> Arguments(std::vector<std::string> extra) const {
        std::vector<std::string> args{"--seed", "7", "--content-url", kNoServer, "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    int RunToEnd(const std::vector<std::string>& args, std::string& log) {
        ChildProcess game(JIGSAW_EXE, args, dir / "game.log");
        while (game.ReadLine(60'000)) {
        }
        int code = game.Wait(30'000);
        log = ReadBytes(dir / "game.log");
        return code;
    }

    static json Offers(const json& record) {
        return {record["RoleID1"], record["RoleID2"], record["RoleID3"], record["RoleID4"]};
    }

    TempDir dir;
    fs::path data = dir / "data";
};
}  // namespace

TEST_F(EndingsTest, ExitStatusesOfRunsThatCannotGoOn) {
    WriteBytes(dir / "long-wait.jigsaw", "frames 2\nwait 1e308\n");
    WriteBytes(dir / "many-frames.jigsaw", "frames 100000000\n");
    WriteBytes(dir / "a-file", "not a folder");
    fs::create_directories(dir / "scripts");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a script that waits forever", {"--headless", "--script", (dir / "long-wait.jigsaw").string()}, 2, "usage: wait"},
        {"a script of too many frames", {"--headless", "--script", (dir / "many-frames.jigsaw").string()}, 2, "usage: frames"},
        {"a folder for a script", {"--headless", "--script", (dir / "scripts").string()}, 2, "is a folder"},
        {"a demo longer than a day", {"--headless", "--seconds", "1e308"}, 2, "--seconds"},
        // The run itself goes well, but nothing of it could be kept.
        {"a data folder that is a file", {"--headless", "--seconds", "1", "--data-dir", (dir / "a-file").string()}, 4, "could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string log;
        EXPECT_EQ(RunToEnd(Arguments(c.args), log), c.code);
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
    }
}

// Ctrl-C or a kill: the run saves as a closed window does, then exits as a shell expects of a
// program stopped by that signal. The script either runs from a file or is typed on standard input
// and waits there for the next line.
TEST_F(EndingsTest, AStopSignalToAHeadlessRunSavesThenExits) {
    struct Case {
        const char* what;
        int signal;
        bool typed;
    };
    for (const Case& c : {Case{"SIGTERM during a long wait", SIGTERM, false}, Case{"SIGINT while reading the next line", SIGINT, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        WriteBytes(dir / "script.jigsaw", std::string(kToTheOffers) + "wait 80000\n");
        std::string script = c.typed ? "-" : (dir / "script.jigsaw").string();
        ChildProcess game(JIGSAW_EXE, Arguments({"--headless", "--script", script}), dir / "game.log", {}, c.typed);
        if (c.typed) {
            ASSERT_TRUE(game.WriteStdin(kToTheOffers));
        }
        auto line = game.ReadLine(60'000);
        ASSERT_TRUE(line) << ReadBytes(dir / "game.log");
        json state = json::parse(*line);
        json offers = Offers(state["JigsawData"]);
        ASSERT_NE(offers, json({0, 0, 0, 0}));
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(30'000), 128 + c.signal) << ReadBytes(dir / "game.log");
        EXPECT_EQ(Offers(StoredRecord(data)), offers) << "the record was not saved on the way out";
    }
}

#ifdef JIGSAW_TEST_X11
#include <X11/Xlib.h>

#include "XDisplay.h"


// However the window goes, the game ends with status 0, not with Xlib's error exit, and the record
// is stored (nothing else saves this early: the loading scene lasts 20 s on the real clock).
TEST_F(EndingsTest, AWindowThatGoesFromOutsideEndsTheGameCleanlyWithTheQuitSave) {
    if (!xdisplay::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; no X server to test against";
    enum class Way { Closed, Destroyed, ClientKilled, ServerGone };
    struct Case {
        const char* what;
        Way way;
    };
    for (const Case& c : {Case{"closed by the user", Way::Closed}, Case{"destroyed by another client", Way::Destroyed},
                          Case{"its client killed", Way::ClientKilled}, Case{"the X server gone", Way::ServerGone}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        ChildProcess xvfb("/usr/bin/env", {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x1000x24"},
                          dir / "xvfb.log");
        auto number = xvfb.ReadLine(20'000);
        ASSERT_TRUE(number) << ReadBytes(dir / "xvfb.log");
        const std::string name = ":" + *number;
        setenv("DISPLAY", name.c_str(), 1);
        ChildProcess game(JIGSAW_EXE, Arguments({}), dir / "game.log");
        unsetenv("DISPLAY");
        Display* display = XOpenDisplay(name.c_str());
        ASSERT_NE(display, nullptr);
        ::Window window = 0;
        for (int i = 0; i < 200 && !window; ++i) {
            window = xdisplay::FindGameWindow(display);
            if (!window) usleep(50'000);
        }
        ASSERT_NE(window, 0u) << ReadBytes(dir / "game.log");
        usleep(500'000);  // a few frames in the loading scene
        switch (c.way) {
        case Way::Closed: {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = window;
            close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &close);
            break;
        }
        case Way::Destroyed: XDestroyWindow(display, window); break;
        case Way::ClientKilled: XKillClient(display, window); break;
        case Way::ServerGone: break;
        }
        XSync(display, False);
        XCloseDisplay(display);
        if (c.way == Way::ServerGone) xvfb.Signal(SIGTERM);
        int code = game.Wait(30'000);
        std::string log = ReadBytes(dir / "game.log");
        EXPECT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("X Error of failed request"), std::string::npos) << log;
        EXPECT_TRUE(StoredRecord(data).is_object()) << "the record was not saved on the way out";
        xvfb.Signal(SIGTERM);
        xvfb.Wait(10'000);
    }
}
#endif
