/*
 * Sends key presses through the input queue to the event system and checks which components hear
 * them, in what order, and what the event system reports for that frame. Press pushes one named
 * key and runs one frame; the probes reached write to the fixture's shared log, which the tests
 * compare whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Keys.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyHandlers.h"

using engine::Key;
using engine::Object;
using uitest::AddImage;

namespace key_test {
namespace {
// Notes the keys it is sent; uses those it was told to take.
class KeyProbe : public engine::Cloneable<KeyProbe>, public engine::IKeyHandler {
public:
    // The log is borrowed, so it must still exist whenever a key is sent to the probe.
    KeyProbe(std::vector<std::string>* log, bool takes) : log_(log), takes_(takes) {}
    void OnKey(engine::KeyEventData& e) override {
        // Logged before the key is marked used, so a handler that takes the key appears too, as in
        // "Dialog:Tab+shift".
        log_->push_back(GetObject().Name() + ":" + std::string(engine::KeyName(e.key)) + (e.shift ? "+shift" : ""));
        if (takes_) e.used = true;
        // Runs last, so a test can change the scene while the key is still being passed on.
        if (onKey) onKey();
    }
    std::function<void()> onKey;

private:
    std::vector<std::string>* log_;
    bool takes_;
};

class KeyTest : public EngineTest {
protected:
    KeyTest() { Events(); }
    KeyProbe* Handler(const std::string& name, bool takes, Object* parent = nullptr) {
        return AddImage(*engine, name, {540, 960}, {100, 100}, engine::Color::White(), parent)
            ->AddComponent<KeyProbe>(&log, takes);
    }
    void Press(const std::string& name) {
        auto e = engine::KeyInputNamed(name);
        // An unknown name leaves Press before e is dereferenced; the calling test is marked failed
        // but runs on.
        ASSERT_TRUE(e) << name;
        engine->GetService<engine::InputQueue>().Push(*e);
        Frames(1);
    }
    engine::EventSystem& Events() { return engine->GetService<engine::EventSystem>(); }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(KeyTest, TheTopmostHandlerHearsFirstAndAUsedKeyGoesNoFurther) {
    Handler("Panel", false);
    Object* board = &Handler("Board", false)->GetObject();
    Handler("Dialog", true, board);  // drawn after its parent, so above it
    Handler("Hidden", true)->GetObject().SetActive(false);
    Press("Shift+Tab");
    // Hidden was added last and would take the key, but it is inactive, so Dialog comes first and
    // stops Tab there.
    EXPECT_EQ(log, (std::vector<std::string>{"Dialog:Tab+shift"}));
    log.clear();
    board->Find("Dialog")->SetActive(false);
    Press("Left");
    EXPECT_EQ(log, (std::vector<std::string>{"Board:Left", "Panel:Left"}));
}

TEST_F(KeyTest, AHandlerThatClosesWhatLiesBeneathKeepsTheKeyFromIt) {
    KeyProbe* below = Handler("Below", false);
    KeyProbe* above = Handler("Above", false);
    // Above does not use the key, so Below stays silent only if its active state is looked at when
    // its turn comes.
    above->onKey = [&] { below->GetObject().SetActive(false); };
    Press("Escape");
    EXPECT_EQ(log, (std::vector<std::string>{"Above:Escape"}));
}

TEST_F(KeyTest, BackAndEscapeAreTheBackKeyForOneFrame) {
    for (const char* name : {"back", "Escape"}) {
        SCOPED_TRACE(name);
        Press(name);
        EXPECT_TRUE(Events().BackPressed());
        Frames(1);
        EXPECT_FALSE(Events().BackPressed());
    }
    Press("Return");
    EXPECT_FALSE(Events().BackPressed());
}

TEST_F(KeyTest, AKeyOrAPressIsThePlayerActingForOneFrameAndAPassingPointerIsNot) {
    Press("Left");
    EXPECT_TRUE(Events().PlayerActed());
    Frames(1);
    EXPECT_FALSE(Events().PlayerActed());
    using Kind = engine::InputEvent::Kind;
    // Only the first entry names std::pair: the element type is deduced from it and the others
    // convert. A release does not count as acting, so a tap counts once, at the press.
    for (auto [kind, acted] : {std::pair{Kind::PointerMove, false}, {Kind::PointerDown, true}, {Kind::PointerUp, false}}) {
        Events().Inject(kind, {540, 960});
        Frames(1);
        EXPECT_EQ(Events().PlayerActed(), acted) << static_cast<int>(kind);
    }
}

}  // namespace key_test
