/*
 * Runs short text scripts against a live engine and checks the exit code, the error text, the JSON
 * lines printed and what the game's objects received. The fixture builds one small scene, and
 * tests feed it a whole script through Run or a single numbered line through Execute. Probe
 * components on scene objects record the drags, wheel turns and keys that reach them, so input is
 * checked where it arrives. Script time is the engine's virtual clock at 60 frames a second, while
 * settle also waits in real time for worker jobs. The fixture has already run one frame when a
 * test body starts, and absolute frame counts include it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <chrono>
#include <sstream>
#include <thread>

#include "EngineFixture.h"
#include "engine/async/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/MemoryLedger.h"
#include "engine/driver/Driver.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Keys.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

using engine::Driver;
using engine::InputEvent;
using engine::Object;
using engine::Vec2;

namespace {
// Two empty component types for the state test: it registers MenuPanel as a panel type and leaves
// Other unregistered, so the report must tell them apart.
class MenuPanel : public engine::Cloneable<MenuPanel> {};
class Other : public engine::Cloneable<Other> {};

// Notes the drag events it gets and, at the end, the object the pointer was released over.
class DragProbe : public engine::Cloneable<DragProbe>,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(engine::PointerEventData&) override {
        // A run of drag events leaves a single "drag" entry, so a test can compare the list with
        // begin, drag, end whatever number of moves the driver makes. The true number is kept in
        // drags.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
        ++drags;
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        events.push_back("end");
        // Taken at the end of the drag, so it is the object under the pointer at release, not the
        // one the drag started on. It stays null until a drag has ended.
        releasedOver = e.pointerEnter;
        endPosition = e.position;
    }
    std::vector<std::string> events;
    int drags = 0;
    Object* releasedOver = nullptr;
    engine::Vec2 endPosition;
};

// Notes each turn of the wheel it gets and where the pointer was.
class ScrollProbe : public engine::Cloneable<ScrollProbe>, public engine::IScrollHandler {
public:
    void OnScroll(engine::PointerEventData& e) override {
        turns.push_back(e.scrollDelta.y);
        at = e.position;
    }
    std::vector<float> turns;
    engine::Vec2 at;
};

// Notes the keys it is sent, and the frames in which the back key was seen.
class KeyProbe : public engine::Cloneable<KeyProbe>, public engine::IKeyHandler {
public:
    // The list belongs to the test, not to the probe. The probe dies with its engine, and the keys
    // test still needs the list after that engine has been replaced.
    explicit KeyProbe(std::vector<std::string>* keys) : keys_(keys) {}
    void OnKey(engine::KeyEventData& e) override {
        // The key's name comes first, then the modifiers in a fixed order, so Shift+Tab is noted
        // as "Tab+shift" whichever way it was sent.
        keys_->push_back(std::string(engine::KeyName(e.key)) + (e.shift ? "+shift" : "") + (e.ctrl ? "+ctrl" : ""));
    }
    void OnUpdate() override {
        // Adds at most one per frame. Two back presses seen in the same frame would count once, so
        // a test that counts them must give each its own frame.
        if (GetEngine().GetService<engine::EventSystem>().BackPressed()) ++backs;
    }
    int backs = 0;

private:
    std::vector<std::string>* keys_;
};

// A driver writing into strings, on the fixture's engine.
class DriverTest : public EngineTest {
protected:
    // Registers and loads the scene, then runs one frame. A test body therefore starts at frame
    // count 1, which is why "frames 2" later leads to a count of 3.
    DriverTest() {
        engine->Scenes().Register("Menu", [](engine::Engine& e) {
            Object* canvas = e.CreateObject("Canvas");
            canvas->rect.Fill();
            Object* play = e.CreateObject("Play Button", canvas);
            play->rect.SetSize({200, 100});
            // Positions are offsets from the canvas centre, which these numbers put at (540, 960)
            // with y running up: 540 - 270 = 270 and 960 + 480 = 1440.
            play->transform.SetLocalPosition({-270, 480, 0});  // centre at (270, 1440) on the canvas
            play->AddComponent<engine::Image>();
            play->AddComponent<engine::Button>();
            Object* slot = e.CreateObject("Slot", canvas);
            slot->transform.SetLocalPosition({270, -480, 0});  // centre at (810, 480)
            slot->AddComponent<engine::Image>();
            Object* piece = e.CreateObject("Piece", canvas);
            piece->transform.SetLocalPosition({-270, -480, 0});  // centre at (270, 480)
            piece->AddComponent<engine::Image>();
            // The probe only takes notes and does not move the piece, so the piece is still at
            // (270, 480) after a drag.
            piece->AddComponent<DragProbe>();
            Object* title = e.CreateObject("Title", canvas);
            title->AddComponent<engine::Text>()->text = "Level 3";
            Object* hint = e.CreateObject("Hint", canvas);
            hint->AddComponent<engine::Text>()->text = "hidden";
            // An inactive object that can still be found by its path. It lets the tests tell "is
            // not active" from a path that names nothing, and shows that state leaves hidden texts
            // out.
            hint->SetActive(false);
        });
        engine->Scenes().Load(0);
        Frames(1);
    }

    // Gives the driver the text as a stream, as if read from a script file. The result is 0 when
    // the script ran through or quit, and 2 when it stopped at a bad line.
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }

    // The options point at this fixture's own strings, so a second driver built with them writes
    // to the same out and err. Ten seconds of settling is ample for the jobs here; a test of the
    // limit passes a smaller figure.
    Driver::Options Streams(double settleSeconds = 10) {
        Driver::Options o;
        o.out = &out;
        o.err = &err;
        o.settleSeconds = settleSeconds;
        return o;
    }

    // Declared before the driver, which is given their addresses: members are built in this order
    // and destroyed in reverse, so the streams outlive it.
    std::ostringstream out, err;
    Driver driver{*engine, *app, Streams()};
};

}  // namespace

TEST_F(DriverTest, UnknownCommandStopsTheScriptNamingTheLine) {
    EXPECT_EQ(Run("frames 2\n# a comment\n\njump 3  # hop\nstate\n"), 2);
    EXPECT_NE(err.str().find("script line 4"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("jump 3"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");  // nothing after the bad line ran
    // One frame from the constructor and two from the script's first line, so what precedes a bad
    // line does take effect.
    EXPECT_EQ(engine->GetTime().FrameCount(), 3);
}

TEST_F(DriverTest, BadLinesFailWithTheirExitCode) {
    // One refused line, its code, and a piece of text its message must contain. Several cases sit
    // just past a limit: 86401 is one second over a day, and 5184001 is one frame over 86400 * 60.
    struct Case {
        const char* line;
        int code;
        const char* mentions;
    };
    for (const Case& c : {Case{"tap Canvas/Nothing", 2, "Canvas/Nothing"}, Case{"press Nowhere", 2, "Nowhere"},
                          Case{"drag \"Canvas/Play Button\" Canvas/Gone", 2, "Canvas/Gone"},
                          Case{"drag Canvas/Gone Canvas/Slot", 2, "Canvas/Gone"},
                          Case{"tap Canvas/Hint", 2, "Canvas/Hint\" is not active"},
                          Case{"drag Canvas/Hint Canvas/Slot", 2, "is not active"}, Case{"frames many", 2, "frames N"},
                          Case{"frames 1.5", 2, "frames N"}, Case{"wait -1", 2, "wait SECONDS"},
                          // More than a day of virtual time would keep a run busy for hours.
                          Case{"wait 1e308", 2, "wait SECONDS"}, Case{"wait 86401", 2, "up to a day"},
                          Case{"frames 5184001", 2, "frames N"}, Case{"frames 1e12", 2, "frames N"},
                          Case{"key home", 2, "\"home\" is not a key the game reads"},
                          Case{"key Lefft", 2, "not a key the game reads (back, Escape, Return, Space, Tab, Left"},
                          Case{"key Shift+", 2, "not a key"}, Case{"key", 2, "usage: key NAME"},
                          Case{"tap", 2, "tap PATH"}, Case{"release", 2, "release"},
                          Case{"wheel", 2, "usage: wheel DY"}, Case{"wheel up", 2, "usage: wheel DY"},
                          Case{"wheel 1e9", 2, "usage: wheel DY"}, Case{"wheel 1 2", 2, "usage: wheel DY"},
                          Case{"where", 2, "usage: where PATH"}, Case{"where Canvas/Nothing", 2, "Canvas/Nothing"},
                          Case{"state now", 2, "state"}, Case{"memory now", 2, "usage: memory"},
                          Case{"screenshot", 2, "screenshot FILE"},
                          Case{"date", 2, "usage: date yyyy-MM-ddTHH:mm[:ss]"},
                          Case{"date 2027-01-05 09:00", 2, "usage: date"},
                          Case{"date tomorrow", 2, "\"tomorrow\" is not a date and time"},
                          Case{"date 2027-1-5T9:00", 2, "\"2027-1-5T9:00\" is not a date and time"},
                          Case{"date 2027-02-30T09:00", 2, "is not a date and time"},
                          Case{"date 2027-01-05T24:00", 2, "is not a date and time"},
                          Case{"date 2027-01-05T09:60", 2, "is not a date and time"},
                          Case{"date 2027-01-05T09:00:30.5", 2, "is not a date and time"},
                          Case{"date 2027-01-05T09:00Z", 2, "is not a date and time"}}) {
        SCOPED_TRACE(c.line);
        // The second argument is the line number the message is to name. Seven is arbitrary, and
        // finding it in the text shows that it is passed on.
        Driver::Result r = driver.Execute(c.line, 7);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.message.find("script line 7"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    }
}

// A word too many for any command is answered with that command's form, and nothing runs.
TEST_F(DriverTest, EveryCommandAnswersAWordTooManyWithItsUsage) {
    // Pairs each line with the exact form its message must quote. A and B name no objects in the
    // scene, so the usage answer also shows that words are counted before paths are looked up.
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1 2", "frames N (N up to a day's worth)"},
        {"wait 1 2", "wait SECONDS (up to a day, 86400)"},
        {"tap A B", "tap PATH"},
        {"drag A B C", "drag FROM TO"},
        {"press A B", "press PATH"},
        {"move A B", "move PATH"},
        {"release now", "release"},
        {"wheel 1 2", "wheel DY (notches, up to 1000 either way; positive scrolls up)"},
        {"key Left Right", "key NAME (back, or an SDL key name such as Left, Space, Return, Tab, Escape, F11)"},
        {"date 2027-01-05T09:00 x", "date yyyy-MM-ddTHH:mm[:ss]"},
        {"settle now", "settle"},
        {"state now", "state"},
        {"where A B", "where PATH"},
        {"memory now", "memory"},
        {"screenshot a.png b.png", "screenshot FILE"},
        {"quit now", "quit"},
    };
    // Compared after the loop: had "frames 1 2" or "wait 1 2" run on its first argument, the count
    // would have moved.
    const auto frames = engine->GetTime().FrameCount();
    for (const auto& [line, form] : cases) {
        SCOPED_TRACE(line);
        Driver::Result r = driver.Execute(line, 4);
        EXPECT_EQ(r.code, 2);
        EXPECT_FALSE(r.quit);
        EXPECT_EQ(r.message, std::string("script line 4: usage: ") + form + " (" + line + ")");
    }
    EXPECT_EQ(engine->GetTime().FrameCount(), frames);
    EXPECT_FALSE(engine->QuitRequested());
    Driver::Result unknown = driver.Execute("jump 3", 5);
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.message, "script line 5: unknown command \"jump\" (jump 3)");
}

TEST_F(DriverTest, QuitEndsTheScriptAndAsksTheEngineToQuit) {
    // The last line would give code 2 and an error if it were read. Code 0 and an empty err show
    // that reading stops at quit.
    EXPECT_EQ(Run("frames 1\nquit\nno such command\n"), 0);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(err.str(), "");
}

TEST_F(DriverTest, RefusedLongWaitsRunNoFrames) {
    auto before = engine->GetTime().FrameCount();
    EXPECT_EQ(Run("wait 1e308\n"), 2);
    // The length is checked before the first frame, so a refused wait does not run part of its
    // time.
    EXPECT_EQ(engine->GetTime().FrameCount(), before);
}

TEST_F(DriverTest, WaitAndFramesAdvanceTheVirtualClock) {
    double before = engine->GetTime().UnscaledNow();
    EXPECT_EQ(Run("frames 30\nwait 1.5\n"), 0);
    // Thirty frames at 60 a second are 0.5 s, and with the wait of 1.5 s that makes 2.0 s. The
    // tolerance takes up the rounding of summed frame steps.
    EXPECT_NEAR(engine->GetTime().UnscaledNow() - before, 2.0, 1e-4);
}

TEST_F(DriverTest, DateSetsTheLocalTimeTheGameSeesWhichThenRunsWithTheVirtualClock) {
    using engine::DateTime;
    struct Case {
        const char* line;
        DateTime expected;
    } cases[] = {{"date 2027-01-05T09:00", DateTime::FromCivil(2027, 1, 5, 9, 0, 0)},
                 {"date 2027-01-05T09:00:30", DateTime::FromCivil(2027, 1, 5, 9, 0, 30)},
                 {"date 2028-02-29T23:59:59", DateTime::FromCivil(2028, 2, 29, 23, 59, 59)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(driver.Execute(c.line).code, 0);
        // Compared exactly, because setting the date runs no frame that would move the clock on.
        EXPECT_EQ(engine->GetClock().Now(), c.expected);
    }
    // Ninety seconds after 23:59:00 is 00:00:30, so the wait has to carry over midnight into the
    // next day.
    ASSERT_EQ(Run("date 2027-01-05T23:59\nwait 90\n"), 0);
    EXPECT_EQ(engine->GetClock().Now().Format("yyyy-MM-dd HH:mm:ss"), "2027-01-06 00:00:30");
    // A line that is refused leaves the date as it was.
    EXPECT_EQ(driver.Execute("date 2027-02-30T09:00").code, 2);
    EXPECT_EQ(engine->GetClock().Now().Format("yyyy-MM-dd HH:mm"), "2027-01-06 00:00");
}

TEST_F(DriverTest, StateIsOneJsonLineWithSceneAndPanelsAndProviders) {
    Object* play = engine->FindByPath("Canvas/Play Button");
    play->AddComponent<MenuPanel>();
    play->AddComponent<Other>();
    // Has the registered panel type but is inactive, so it must be missing from the panels just as
    // the unregistered Other is.
    Object* hidden = engine->CreateObject("Hidden", engine->FindByPath("Canvas"));
    hidden->AddComponent<MenuPanel>();
    hidden->SetActive(false);
    Driver::RegisterPanelType<MenuPanel>("MenuPanel");
    int coins = 100;
    Driver::RegisterStateProvider("player", [&] { return nlohmann::json{{"CoinCount", coins}}; });
    // Changed after the provider was registered. The 250 expected below shows that the provider is
    // asked when state runs, and that its answer is not stored beforehand.
    coins = 250;

    ASSERT_EQ(Run("state\n"), 0);
    std::string text = out.str();
    ASSERT_FALSE(text.empty());
    // The first newline is also the last character, so the report is one line and is terminated.
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // exactly one line
    nlohmann::json state = nlohmann::json::parse(text);
    EXPECT_EQ(state["scene"], "Menu");
    EXPECT_EQ(state["sceneIndex"], 0);
    EXPECT_EQ(state["panels"], (nlohmann::json::array({{{"path", "Canvas/Play Button"}, {"type", "MenuPanel"}}})));
    EXPECT_EQ(state["player"]["CoinCount"], 250);
    // Title is listed and Hint is not, since Hint's object is inactive.
    EXPECT_EQ(state["texts"], (nlohmann::json::array({{{"path", "Canvas/Title"}, {"text", "Level 3"}}})));
}

TEST_F(DriverTest, SettleWaitsForWorkInFlightAndForTweens) {
    // Atomic because the worker thread writes it, unlike completed, which is set in the completion
    // handed over through the queue.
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
    // The scale has reached the tween's target exactly, so settle did not return while the tween
    // was still on its way.
    EXPECT_EQ(slot->transform.LocalScale(), (engine::Vec3{2, 2, 2}));
    // The virtual clock waited with the worker instead of racing through hundreds of frames.
    EXPECT_LT(engine->GetTime().FrameCount() - framesBefore, 200);
    EXPECT_EQ(err.str(), "");
}

TEST_F(DriverTest, SettleTakesAFramePerRoundOfWorkHoweverLongTheWorkTakes) {
    // A slow job whose completion starts another: two rounds, so two frames, whatever the machine.
    std::vector<int> done;
    auto slow = [](int v) {
        // The job holds its own copy of v, since it runs on a worker after this call has returned.
        return std::function<int()>([v] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return v;
        });
    };
    engine->Workers().RunThen<int>(engine->Queue(), slow(1), [&](int first) {
        done.push_back(first);
        // Started from inside the first completion, so the queue has new work just as the first
        // job ends. A settle that stopped at the first finished job would leave done at {1}.
        engine->Workers().RunThen<int>(engine->Queue(), slow(2), [&](int second) { done.push_back(second); });
    });
    long framesBefore = engine->GetTime().FrameCount();
    ASSERT_EQ(Run("settle\n"), 0);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine->GetTime().FrameCount() - framesBefore, 2);
    EXPECT_EQ(err.str(), "");
}

TEST_F(DriverTest, SettleGivesUpAfterItsRealTimeLimit) {
    // A second driver on the same engine with a limit of 0.05 s, so the test does not have to sit
    // out the fixture's 10 s.
    Driver impatient{*engine, *app, Streams(0.05)};
    engine->Queue().BeginJob();  // a job that never ends
    auto start = std::chrono::steady_clock::now();
    // Giving up is not a failure of the script: the code is still 0, and only a note on err tells
    // of it.
    EXPECT_EQ(impatient.Execute("settle").code, 0);
    // Wide enough for a slow machine, yet below the fixture's 10 s, so it fails if the limit given
    // to this driver is ignored.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(err.str().find("still busy"), std::string::npos) << err.str();
    // Balances the BeginJob above, so the pretended job is no longer counted as in flight when the
    // engine is torn down.
    engine->Queue().EndJob();
}

TEST_F(DriverTest, TapAndPressReachTheButtonThroughTheEventSystem) {
    auto* button = engine->FindByPath("Canvas/Play Button")->GetComponent<engine::Button>();
    int clicks = 0;
    button->AddListener({button, [&] { ++clicks; }});

    ASSERT_EQ(Run("tap \"Canvas/Play Button\"\n"), 0);
    // One tap is a whole click, press and release together.
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(Run("press \"Canvas/Play Button\"\nframes 3\n"), 0);
    EXPECT_TRUE(button->Pressed());
    // Holding the button for three frames adds no click. The click comes with the release, which
    // takes the count from 1 to 2.
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(Run("release\n"), 0);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 2);
    // A tap elsewhere does not click it.
    ASSERT_EQ(Run("tap Canvas/Slot\n"), 0);
    EXPECT_EQ(clicks, 2);
}

// Input from outside the driver, such as a browser's touches, lands where `where` says.
TEST_F(DriverTest, WhereNamesTheWindowPointWhereATouchReachesTheObject) {
    auto* button = engine->FindByPath("Canvas/Play Button")->GetComponent<engine::Button>();
    int clicks = 0;
    button->AddListener({button, [&] { ++clicks; }});
    ASSERT_EQ(Run("where \"Canvas/Play Button\"\n"), 0);
    // The whole output is parsed as one JSON value, so where must print nothing besides its line.
    auto line = nlohmann::json::parse(out.str());
    EXPECT_EQ(line["where"], "Canvas/Play Button");
    Vec2 p{line["x"].get<float>(), line["y"].get<float>()};
    auto& input = engine->GetService<engine::InputQueue>();
    input.Push({engine::InputEvent::Kind::PointerDown, p});
    // A frame between down and up lets the press be handled before the release is queued.
    Frames(1);
    input.Push({engine::InputEvent::Kind::PointerUp, p});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, DragDeliversBeginDragEndAndReportsTheTargetUnderThePointer) {
    auto* probe = engine->FindByPath("Canvas/Piece")->GetComponent<DragProbe>();
    ASSERT_EQ(Run("drag Canvas/Piece Canvas/Slot\n"), 0);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"begin", "drag", "end"}));
    // The events list folds repeated drags into one entry, so this count is what shows that the
    // pointer moved in several steps and did not jump to its target.
    EXPECT_GE(probe->drags, 3);
    EXPECT_EQ(probe->releasedOver, engine->FindByPath("Canvas/Slot"));
    // The slot's centre in canvas units, as the scene sets it up, with one unit allowed for
    // rounding.
    EXPECT_NEAR(probe->endPosition.x, 810, 1);
    EXPECT_NEAR(probe->endPosition.y, 480, 1);
    EXPECT_FALSE(engine->GetService<engine::EventSystem>().Dragging());

    // Dropped back onto itself, a drag still begins.
    probe->events.clear();
    ASSERT_EQ(Run("drag Canvas/Piece Canvas/Piece\n"), 0);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(probe->releasedOver, engine->FindByPath("Canvas/Piece"));
}

TEST_F(DriverTest, WheelTurnsWhereThePointerIsAsAWheelDoes) {
    auto* probe = engine->FindByPath("Canvas/Piece")->AddComponent<ScrollProbe>();
    // The wheel takes no path and goes to whatever the last move left the pointer over. The first
    // two turns reach the piece; the 3 is sent over the slot.
    ASSERT_EQ(Run("move Canvas/Piece\nwheel -2\nwheel 0.25\nmove Canvas/Slot\nwheel 3\n"), 0) << err.str();
    EXPECT_EQ(probe->turns, (std::vector<float>{-2, 0.25f})) << "over the slot the piece gets nothing";
    EXPECT_NEAR(probe->at.x, 270, 1);
    EXPECT_NEAR(probe->at.y, 480, 1);
}

// Script keys and a window's key events arrive alike: the same keys, modifiers and back key, one
// press each (a held key's repeats and keys the game does not read give nothing).
TEST_F(DriverTest, KeysArriveAsTheWindowsKeyEventsDo) {
    auto record = [](engine::Engine& e, std::vector<std::string>& keys) {
        return e.CreateObject("Keys")->AddComponent<KeyProbe>(&keys);
    };
    // Two lists for two engines: the first is filled by script lines, the second by SDL events,
    // and they are compared at the end.
    std::vector<std::string> scripted, typed;
    KeyProbe* probe = record(*engine, scripted);
    // The lower-case "return" is meant: key names are matched without regard to case and reported
    // in their usual spelling, "Return".
    ASSERT_EQ(Run("key Shift+Tab\nkey return\nkey Escape\nkey back\nkey Left\nkey Space\nkey F11\nframes 1\n"), 0)
        << err.str();
    // Escape and back both count as the back key, one frame each.
    EXPECT_EQ(probe->backs, 2);

    // The app was built on this engine, so it goes first. The fixture's driver was built on both,
    // so from here on input goes through SDL and Frames, not through Run.
    app.reset();
    engine.reset();
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because setenv may invalidate the pointer getenv returned. After this,
    // before only tells whether the variable was set at all.
    std::string saved = before ? before : "";
    // SDL's dummy driver gives a window without a display. It has to be chosen before the app is
    // created, since SDL reads the variable when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine = std::make_unique<engine::Engine>(engine::Engine::Options{.workerThreads = 1, .seed = 1});
    try {
        app = std::make_unique<engine::App>(*engine, engine::App::Options{.headless = false});
    } catch (const std::exception& ex) {
        // Puts the variable back before skipping, because the environment is shared by the tests
        // that follow in this process.
        before ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no video driver: " << ex.what();
    }
    // The earlier probe went away with its engine, so the pointer is set to a new one here.
    probe = record(*engine, typed);
    struct Typed {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
    };
    // Nine events for seven expected keys: the repeated Return and the letter a must give nothing.
    // The right Shift alone must count as shift, and Num Lock on Left must not show up as a
    // modifier.
    for (Typed t : {Typed{SDLK_TAB, KMOD_RSHIFT, 0}, {SDLK_RETURN, 0, 0}, {SDLK_RETURN, 0, 1}, {SDLK_ESCAPE, 0, 0},
                    {SDLK_AC_BACK, 0, 0}, {SDLK_a, 0, 0}, {SDLK_LEFT, KMOD_NUM, 0}, {SDLK_SPACE, 0, 0},
                    {SDLK_F11, 0, 0}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = t.sym;
        e.key.keysym.mod = t.mod;
        e.key.repeat = t.repeat;
        // SDL returns 1 for a queued event, 0 for a filtered one and a negative number for an
        // error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // A frame per event, so that Escape and the back key fall in different frames and the
        // probe counts two.
        Frames(1);
    }
    before ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(probe->backs, 2);
    EXPECT_EQ(scripted, (std::vector<std::string>{"Tab+shift", "Return", "Escape", "back", "Left", "Space", "F11"}));
    EXPECT_EQ(typed, scripted);
}

TEST_F(DriverTest, ScreenshotWritesAPng) {
    auto file = std::filesystem::temp_directory_path() / ("jigsaw-driver-shot-" + std::to_string(::getpid()) + ".png");
    // Removes a leftover of the same name, so that the file read below can only be the one just
    // written.
    std::filesystem::remove(file);
    ASSERT_EQ(Run("screenshot " + file.string() + "\n"), 0) << err.str();
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with eight signature bytes, of which the second to fourth are the letters
    // PNG.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);
    // The line is well formed but the file cannot be written, which has its own code, 3, apart
    // from the 2 of a bad line.
    EXPECT_EQ(driver.Execute("screenshot /nonexistent-folder/shot.png").code, 3);
}

// Each live holder of the ledger is a line of the report, the engine's own among them; one whose
// owner is gone is left out. The process's own figures come beside them.
TEST_F(DriverTest, MemoryReportsTheLedgersHoldersBesideTheProcess) {
    // Finds a holder's line by name and gives its size. A holder that is not listed gives nullopt,
    // which stays distinct from one listed with 0 KiB.
    auto kib = [](const nlohmann::json& report, const std::string& holder) -> std::optional<std::uint64_t> {
        for (const auto& line : report["memory"]["holders"])
            if (line["holder"] == holder) return line["KiB"].get<std::uint64_t>();
        return std::nullopt;
    };
    Object* holder = engine->CreateObject("Holder");
    // The ledger is told bytes and the report gives KiB: 3 << 20 is 3145728 bytes, and divided by
    // 1024 that is the 3072 expected below.
    engine->GetService<engine::MemoryLedger>().Add(holder, "test pictures", [] { return std::size_t(3) << 20; });
    // Drawn once, the title's lines are a picture the report counts.
    auto file = std::filesystem::temp_directory_path() / ("jigsaw-driver-memory-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(Run("screenshot " + file.string() + "\nmemory\n"), 0) << err.str();
    std::filesystem::remove(file);
    nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(kib(report, "test pictures"), 3072u);
    // A missing line is taken as 0 and so fails this check as well.
    EXPECT_GT(kib(report, "text pictures").value_or(0), 0u);
    EXPECT_GT(report["memory"]["residentKiB"].get<std::uint64_t>(), report["memory"]["fileKiB"].get<std::uint64_t>());
#ifndef __SANITIZE_ADDRESS__
    // The pixels of the lines are on the heap the allocator reports (AddressSanitizer's own
    // allocator, standing in for malloc's, reports nothing).
    EXPECT_GE(report["memory"]["heapInUseKiB"].get<std::uint64_t>(), kib(report, "text pictures").value_or(0));
#endif

    holder->Destroy();
    // Empties the stream, so that the parse below sees the second report alone.
    out.str("");
    ASSERT_EQ(Run("frames 1\nmemory\n"), 0) << err.str();
    EXPECT_EQ(kib(nlohmann::json::parse(out.str()), "test pictures"), std::nullopt);
}

TEST(DriverSplitTest, WordsQuotesAndComments) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Driver::Split("  tap   Main/A  "), (V{"tap", "Main/A"}));
    // Quotes keep a path with spaces in one word and are themselves dropped.
    EXPECT_EQ(Driver::Split("drag \"Main/My Piece\" Main/Slot # onto it"), (V{"drag", "Main/My Piece", "Main/Slot"}));
    EXPECT_EQ(Driver::Split("# only a comment"), V{});
    // A # starts a comment only at the beginning of a word, so object names may contain one.
    EXPECT_EQ(Driver::Split("tap Main/Item#3"), (V{"tap", "Main/Item#3"}));
    // The carriage return of a script with Windows line endings is not part of the last word; left
    // in, it would make the number "2\r".
    EXPECT_EQ(Driver::Split("frames 2\r"), (V{"frames", "2"}));
}
