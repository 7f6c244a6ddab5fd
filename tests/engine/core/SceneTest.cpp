/*
 * Checks how scenes are registered, opened and replaced. SetUp registers two builders that each
 * create one root with a Probe, so the journal shows when a scene is built and torn down. Load
 * only records a request; the change happens at the end of the frame, which is why a Frames(1)
 * follows each load. Objects handed to KeepAcrossScenes live apart from the open scene and survive
 * the change.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/ProbeComponent.h"
#include "engine/core/LogCapture.h"

using engine::Object;
using Journal = std::vector<std::string>;

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        // Registration order gives the index: Load is 0 and Menu is 1. The builder runs when the
        // scene opens, not here.
        engine->Scenes().Register("Load", [this](engine::Engine& e) {
            e.CreateObject("LoadRoot")->AddComponent<Probe>(&journal, "load");
        });
        engine->Scenes().Register("Menu", [this](engine::Engine& e) {
            e.CreateObject("MenuRoot")->AddComponent<Probe>(&journal, "menu");
        });
    }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    engine->Scenes().Load("Load");
    // The index stays at -1 until a first scene has opened.
    EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), -1);
    Frames(1);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Load");
    Object* service = engine->CreateObject("Service");
    service->AddComponent<Probe>(&journal, "service");
    engine->KeepAcrossScenes(*service);
    Frames(1);
    journal.clear();

    engine->Scenes().Load(1);
    Frames(1);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), 1);
    // The old scene is torn down completely before the new one is built, and the kept service has
    // no entry at all.
    EXPECT_EQ(journal, (Journal{"load:Disable", "load:Destroy", "menu:Create", "menu:Enable"}));
    EXPECT_EQ(engine->FindByPath("LoadRoot"), nullptr);
    EXPECT_NE(engine->FindByPath("Service"), nullptr);
    EXPECT_NE(engine->FindByPath("MenuRoot"), nullptr);
    EXPECT_EQ(engine->Scenes().OpenedCount(), 2);
}

TEST_F(SceneTest, StartHookRunsOnceAfterTheFirstScene) {
    int runs = 0;
    std::string sceneSeen;
    engine->Scenes().SetStartHook([&] {
        ++runs;
        sceneSeen = engine->Scenes().ActiveSceneName();
    });
    engine->Scenes().Load(1);
    Frames(1);
    engine->Scenes().Load(0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    // Menu was opened first although its index is 1, and it is already the active scene when the
    // hook runs.
    EXPECT_EQ(sceneSeen, "Menu");
}

TEST_F(SceneTest, LeaveListenersRunBetweenTwoScenesWhileTheirOwnerLives) {
    // The listener is bound to this object, which is kept so that scene changes do not end it.
    Object* keeper = engine->CreateObject("Keeper");
    engine->KeepAcrossScenes(*keeper);
    std::vector<std::string> left;
    engine->Scenes().AddLeaveListener({keeper, [&] {
        // The old scene is gone and the new one not built yet.
        left.push_back(std::to_string(engine->FindByPath("LoadRoot") != nullptr) +
                       std::to_string(engine->FindByPath("MenuRoot") != nullptr));
    }});
    engine->Scenes().Load("Load");
    Frames(1);
    EXPECT_TRUE(left.empty()) << "the first scene leaves none";
    engine->Scenes().Load("Menu");
    Frames(1);
    engine->Scenes().Load("Menu");
    Frames(1);
    // Three loads give two entries: the first had no scene to leave, while reloading Menu over
    // itself does count as leaving.
    EXPECT_EQ(left, (std::vector<std::string>{"00", "00"}));
    keeper->Destroy();
    Frames(1);
    engine->Scenes().Load("Load");
    Frames(1);
    EXPECT_EQ(left.size(), 2u);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithALogLine) {
    engine::LogCapture log;
    engine->Scenes().Load("Nowhere");
    engine->Scenes().Load(7);
    Frames(1);
    // One error for the unknown name and one for index 7, as only 0 and 1 are registered.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), -1);
}

// A second copy of a kept type can be told apart from the first: it is in the open scene.
TEST_F(SceneTest, ASecondCopyOfAKeptObjectIsInTheOpenScene) {
    Object* first = engine->CreateObject("Service");
    engine->KeepAcrossScenes(*first);
    Object* second = engine->CreateObject("Service");
    EXPECT_EQ(first->GetScene(), &engine->KeptObjects());
    EXPECT_EQ(second->GetScene(), &engine->ActiveScene());
}
