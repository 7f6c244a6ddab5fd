#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "EngineFixture.h"
#include "engine/async/Tween.h"
#include "engine/core/Component.h"
#include "engine/driver/Driver.h"
#include "engine/platform/InputQueue.h"

using engine::Driver;
using engine::InputEvent;
using engine::Object;

namespace {
class MenuPanel : public engine::Cloneable<MenuPanel> {};
class Other : public engine::Cloneable<Other> {};

// A driver writing into strings, on the fixture's engine.
class DriverTest : public EngineTest {
protected:
    DriverTest() {
        engine->Scenes().Register("Menu", [](engine::Engine& e) {
            Object* canvas = e.CreateObject("Canvas");
            canvas->rect.Fill();
            Object* play = e.CreateObject("Play Button", canvas);
            play->rect.SetSize({200, 100});
            play->transform.SetLocalPosition({-270, 480, 0});  // centre at (270, 1440) on the canvas
            Object* slot = e.CreateObject("Slot", canvas);
            slot->transform.SetLocalPosition({270, -480, 0});  // centre at (810, 480)
        });
        engine->Scenes().Load(0);
        Frames(1);
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }

    Driver::Options Streams(double settleSeconds = 10) {
        Driver::Options o;
        o.out = &out;
        o.err = &err;
        o.settleSeconds = settleSeconds;
        return o;
    }

    std::ostringstream out, err;
    Driver driver{*engine, *app, Streams()};
};

// Takes what the driver queued each frame, as the event system would.
struct Recorded {
    InputEvent::Kind kind;
    engine::Vec2 at;
    long frame;
};
}  // namespace

TEST_F(DriverTest, UnknownCommandStopsTheScriptNamingTheLine) {
    EXPECT_EQ(Run("frames 2\n# a comment\n\njump 3  # hop\nstate\n"), 2);
    EXPECT_NE(err.str().find("script line 4"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("jump 3"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");  // nothing after the bad line ran
    EXPECT_EQ(engine->GetTime().FrameCount(), 3);
}

TEST_F(DriverTest, BadLinesFailWithTheirExitCode) {
    struct Case {
        const char* line;
        int code;
        const char* mentions;
    };
    for (const Case& c : {Case{"tap Canvas/Nothing", 2, "Canvas/Nothing"}, Case{"press Nowhere", 2, "Nowhere"},
                          Case{"drag \"Canvas/Play Button\" Canvas/Gone", 2, "Canvas/Gone"},
                          Case{"drag Canvas/Gone Canvas/Slot", 2, "Canvas/Gone"}, Case{"frames many", 2, "frames N"},
                          Case{"frames 1.5", 2, "frames N"}, Case{"wait -1", 2, "wait SECONDS"},
                          Case{"key home", 2, "key back"}, Case{"tap", 2, "tap PATH"}, Case{"release", 2, "release"},
                          Case{"state now", 2, "state"}, Case{"screenshot shot.png", 3, "screenshot"}}) {
        SCOPED_TRACE(c.line);
        Driver::Result r = driver.Execute(c.line, 7);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.message.find("script line 7"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    }
}

TEST_F(DriverTest, QuitEndsTheScriptAndAsksTheEngineToQuit) {
    EXPECT_EQ(Run("frames 1\nquit\nno such command\n"), 0);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(err.str(), "");
}

TEST_F(DriverTest, WaitAndFramesAdvanceTheVirtualClock) {
    double before = engine->GetTime().UnscaledNow();
    EXPECT_EQ(Run("frames 30\nwait 1.5\n"), 0);
    EXPECT_NEAR(engine->GetTime().UnscaledNow() - before, 2.0, 1e-4);
}

TEST_F(DriverTest, StateIsOneJsonLineWithSceneAndPanelsAndProviders) {
    Object* play = engine->FindByPath("Canvas/Play Button");
    play->AddComponent<MenuPanel>();
    play->AddComponent<Other>();
    Object* hidden = engine->CreateObject("Hidden", engine->FindByPath("Canvas"));
    hidden->AddComponent<MenuPanel>();
    hidden->SetActive(false);
    Driver::RegisterPanelType<MenuPanel>("MenuPanel");
    int coins = 100;
    Driver::RegisterStateProvider("player", [&] { return nlohmann::json{{"CoinCount", coins}}; });
    coins = 250;

    ASSERT_EQ(Run("state\n"), 0);
    std::string text = out.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // exactly one line
    nlohmann::json state = nlohmann::json::parse(text);
    EXPECT_EQ(state["scene"], "Menu");
    EXPECT_EQ(state["sceneIndex"], 0);
    EXPECT_EQ(state["panels"], (nlohmann::json::array({{{"path", "Canvas/Play Button"}, {"type", "MenuPanel"}}})));
    EXPECT_EQ(state["player"]["CoinCount"], 250);
}

TEST_F(DriverTest, SettleWaitsForWorkInFlightAndForTweens) {
    std::atomic<bool> finished{false};
    bool completed = false;
    engine->Workers().RunThen<int>(
        engine->Queue(),
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            finished = true;
            return 7;
        },
        [&](int v) { completed = v == 7; });
    Object* slot = engine->FindByPath("Canvas/Slot");
    engine::Tween::Scale(*slot, 2.0f, 0.5f);

    long framesBefore = engine->GetTime().FrameCount();
    ASSERT_EQ(Run("settle\n"), 0);
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine->Queue().InFlight(), 0);
    EXPECT_EQ(slot->transform.LocalScale(), (engine::Vec3{2, 2, 2}));
    // The virtual clock waited with the worker instead of racing through hundreds of frames.
    EXPECT_LT(engine->GetTime().FrameCount() - framesBefore, 200);
    EXPECT_EQ(err.str(), "");
}

TEST_F(DriverTest, SettleGivesUpAfterItsRealTimeLimit) {
    Driver impatient{*engine, *app, Streams(0.05)};
    engine->Queue().BeginJob();  // a job that never ends
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(impatient.Execute("settle").code, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(err.str().find("still busy"), std::string::npos) << err.str();
    engine->Queue().EndJob();
}

TEST_F(DriverTest, PointerCommandsQueueWindowPixelsOnTheObjectsCentre) {
    std::vector<Recorded> seen;
    engine->AddFrameHook(engine::FramePhase::Input, [&] {
        for (const InputEvent& e : engine->GetService<engine::InputQueue>().Take())
            seen.push_back({e.kind, e.windowPosition, engine->GetTime().FrameCount()});
    });
    using K = InputEvent::Kind;
    const engine::Vec2 play{135, 240};  // canvas (270, 1440) in a 540x960 window, y down
    const engine::Vec2 slot{405, 720};  // canvas (810, 480)

    ASSERT_EQ(Run("tap \"Canvas/Play Button\"\n"), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, K::PointerDown);
    EXPECT_EQ(seen[0].at, play);
    EXPECT_EQ(seen[1].kind, K::PointerUp);
    EXPECT_EQ(seen[1].at, play);
    EXPECT_LT(seen[0].frame, seen[1].frame);

    seen.clear();
    ASSERT_EQ(Run("drag \"Canvas/Play Button\" Canvas/Slot\n"), 0);
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(seen.front().kind, K::PointerDown);
    EXPECT_EQ(seen.front().at, play);
    EXPECT_EQ(seen.back().kind, K::PointerUp);
    EXPECT_EQ(seen.back().at, slot);
    float travelled = 0;
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, K::PointerMove);
        EXPECT_LT(seen[i - 1].frame, seen[i].frame);  // one step per frame
        travelled = std::max(travelled, (seen[i].at - play).Length());
    }
    EXPECT_GT((seen[1].at - play).Length(), 20);  // the first move already leaves any threshold
    EXPECT_EQ(seen[seen.size() - 2].at, slot);    // the last move arrives before the release

    seen.clear();
    ASSERT_EQ(Run("press Canvas/Slot\nframes 3\nrelease\nkey back\n"), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, K::PointerDown);
    EXPECT_EQ(seen[1].kind, K::PointerUp);
    EXPECT_EQ(seen[1].at, slot);
    EXPECT_GE(seen[1].frame - seen[0].frame, 4);
    EXPECT_EQ(seen[2].kind, K::Back);
}

TEST(DriverSplitTest, WordsQuotesAndComments) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Driver::Split("  tap   Main/A  "), (V{"tap", "Main/A"}));
    EXPECT_EQ(Driver::Split("drag \"Main/My Piece\" Main/Slot # onto it"), (V{"drag", "Main/My Piece", "Main/Slot"}));
    EXPECT_EQ(Driver::Split("# only a comment"), V{});
    EXPECT_EQ(Driver::Split("tap Main/Item#3"), (V{"tap", "Main/Item#3"}));
    EXPECT_EQ(Driver::Split("frames 2\r"), (V{"frames", "2"}));
}
