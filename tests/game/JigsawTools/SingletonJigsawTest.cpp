/*
 * Checks how SingletonJigsaw finds, creates and keeps its one instance, using a small component
 * and two scenes, one empty and one that brings its own copy. One test asks for the instance
 * before a scene holds a copy, the other afterwards.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/JigsawTools/SingletonJigsaw.h"

namespace {
class Service : public engine::Cloneable<Service, game::SingletonJigsaw<Service>> {
public:
    void OnCreate() override {
        // The hook has to be passed on to the base class. The counter then includes copies that go
        // on to remove themselves.
        SingletonJigsaw::OnCreate();
        ++created;
    }
    static inline int created = 0;
};
}  // namespace

class SingletonJigsawTest : public GameTest {
protected:
    void SetUp() override {
        // The counter is static and would otherwise carry over from the test before.
        Service::created = 0;
        engine->Scenes().Register("A", [](engine::Engine&) {});
        engine->Scenes().Register("WithCopy", [](engine::Engine& e) { e.CreateObject("Copy")->AddComponent<Service>(); });
    }
};

TEST_F(SingletonJigsawTest, FirstUseCreatesAnObjectNamedAfterTheClassThatSurvivesScenes) {
    engine->Scenes().Load("A");
    Frames(1);
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetObject().Name(), "Service");
    EXPECT_EQ(Service::Instance(), s);
    engine->Scenes().Load("WithCopy");
    Frames(2);
    // The scene's own copy ran its hook and destroyed itself; the first instance stays.
    EXPECT_EQ(Service::created, 2);
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(engine->FindByPath("Copy"), nullptr);
    EXPECT_NE(engine->FindByPath("Service"), nullptr);
}

TEST_F(SingletonJigsawTest, AnInstanceInTheSceneIsFoundAndKept) {
    engine->Scenes().Load("WithCopy");
    Frames(1);
    Service* s = Service::Instance();
    EXPECT_EQ(s->GetObject().Name(), "Copy");
    engine->Scenes().Load("A");
    Frames(1);
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(Service::created, 1);
}
