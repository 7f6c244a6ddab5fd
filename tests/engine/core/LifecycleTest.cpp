/*
 * Pins down the order in which the engine calls a component's lifecycle methods. Most tests attach
 * Probe components that write into the fixture's journal, step the engine with Frames, and compare
 * the journal with the exact expected sequence. Creation and enabling happen at once, Start and
 * updates wait for a frame, and destruction waits for the end of one. Destroyer and QuietProbe add
 * the harder cases: changing the object set during an update, and inheriting OnUpdate.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/ProbeComponent.h"

using engine::Object;
using Journal = std::vector<std::string>;

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, CreateAtOnceStartBeforeFirstUpdate) {
    Journal& j = journal;
    Object* o = engine->CreateObject("O");
    auto* p = o->AddComponent<Probe>(&j, "p");
    EXPECT_EQ(j, (Journal{"p:Create", "p:Enable"}));
    EXPECT_EQ(p->updates, 0);
    // Start and the first update fall in the same frame, so one frame is enough for both.
    Frames(1);
    EXPECT_EQ(j, (Journal{"p:Create", "p:Enable", "p:Start"}));
    EXPECT_EQ(p->updates, 1);
    Frames(2);
    EXPECT_EQ(p->updates, 3);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivationToStart) {
    Journal& j = journal;
    Object* parent = engine->CreateObject("Parent");
    parent->SetActive(false);
    Object* child = engine->CreateObject("Child", parent);
    auto* p = child->AddComponent<Probe>(&j, "p");
    Frames(3);
    // Create does not depend on the object being active; Enable, Start and updates do.
    EXPECT_EQ(j, (Journal{"p:Create"}));
    EXPECT_EQ(p->updates, 0);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"p:Create", "p:Enable", "p:Start"}));
    // Switching off and on with no frame in between still produces a Disable and an Enable; the
    // two do not cancel out.
    parent->SetActive(false);
    parent->SetActive(true);
    Frames(1);
    // Start runs only once, however often the object comes back.
    EXPECT_EQ(j, (Journal{"p:Create", "p:Enable", "p:Start", "p:Disable", "p:Enable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRunsChildrenFirst) {
    Journal& j = journal;
    Object* parent = engine->CreateObject("Parent");
    parent->AddComponent<Probe>(&j, "parent");
    Object* child = engine->CreateObject("Child", parent);
    child->AddComponent<Probe>(&j, "child");
    engine::WeakRef<Object> weakChild(child);
    Frames(1);
    // Drops the Create, Enable and Start entries so that the comparison below sees the teardown
    // alone.
    j.clear();
    parent->Destroy();
    EXPECT_TRUE(weakChild);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(j, (Journal{"child:Disable", "child:Destroy", "parent:Disable", "parent:Destroy"}));
    EXPECT_EQ(engine->ActiveScene().RootCount(), 0);
}

// Destroys every other probe from inside OnUpdate.
class Destroyer : public engine::Cloneable<Destroyer> {
public:
    explicit Destroyer(std::vector<Object*> victims) : victims_(std::move(victims)) {}
    void OnUpdate() override {
        // These raw pointers are followed in one update only: the object destroys itself in the
        // same call, so no later frame uses them once the victims are gone.
        for (Object* v : victims_) v->Destroy();
        GetObject().Destroy();
        // The successor gets an empty list, so from the next generation on a destroyer only
        // replaces itself.
        engine::CreateObject("Spawned")->AddComponent<Destroyer>(std::vector<Object*>{});
    }

private:
    std::vector<Object*> victims_;
};

TEST_F(LifecycleTest, DestroyAndCreateDuringUpdateAreSafe) {
    Journal& j = journal;
    std::vector<Object*> victims;
    for (int i = 0; i < 50; ++i) {
        Object* o = engine->CreateObject("V" + std::to_string(i));
        o->AddComponent<Probe>(&j, "v");
        victims.push_back(o);
    }
    engine->CreateObject("Killer")->AddComponent<Destroyer>(victims);
    Frames(3);
    // Exactly 50 means that each victim was destroyed once, none skipped and none twice, although
    // the set changed during the update.
    EXPECT_EQ(std::count(j.begin(), j.end(), "v:Destroy"), 50);
    // The spawned destroyers replace each other frame by frame.
    EXPECT_EQ(engine->ActiveScene().RootCount(), 1);
}

namespace {
// A probe of another type that adds nothing: its OnUpdate is the probe's.
class QuietProbe : public engine::Cloneable<QuietProbe, Probe> {
public:
    using Cloneable::Cloneable;
};
}  // namespace

// The engine visits each frame only the components with an OnUpdate, whether their own type
// declares it or a type they derive from does; a copy updates as its original.
TEST_F(LifecycleTest, AnUpdateInheritedFromABaseRunsEveryFrame) {
    Journal& j = journal;
    Object* o = engine->CreateObject("O");
    auto* p = o->AddComponent<QuietProbe>(&j, "p");
    // The copy is made before any frame has run, so both counters start at 0 and must reach 3
    // together.
    auto* copy = engine->Instantiate(*o)->GetComponent<QuietProbe>();
    Frames(3);
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(copy->updates, 3);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents) {
    Journal& j = journal;
    engine->CreateObject("A")->AddComponent<Probe>(&j, "a");
    Object* hidden = engine->CreateObject("B");
    hidden->AddComponent<Probe>(&j, "b");
    hidden->SetActive(false);
    j.clear();
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    engine->SendApplicationFocus(false);
    engine->SendApplicationQuit();
    // Nothing from b appears, because its object is inactive. The bool picks the entry: pause true
    // gives Pause, pause false Resume, focus false Blur.
    EXPECT_EQ(j, (Journal{"a:Pause", "a:Resume", "a:Blur", "a:Quit"}));
}

TEST_F(LifecycleTest, FindObjectSeesActiveComponentsOfSceneAndKeptObjects) {
    Journal& j = journal;
    Object* kept = engine->CreateObject("Kept");
    auto* keptProbe = kept->AddComponent<Probe>(&j, "k");
    engine->KeepAcrossScenes(*kept);
    EXPECT_EQ(engine::FindObject<Probe>(), keptProbe);
    keptProbe->SetEnabled(false);
    // A disabled component is skipped by default, even on an active object; passing true includes
    // it.
    EXPECT_EQ(engine::FindObject<Probe>(), nullptr);
    EXPECT_EQ(engine::FindObject<Probe>(true), keptProbe);
}
