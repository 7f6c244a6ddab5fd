/*
 * Follows the character templates from loading to the instances made of them. RoleResourceMgr
 * starts two asynchronous loads on its first frame and keeps their handles in loadHandles by
 * address; InstantiateTemplate copies a finished template under a parent and returns null for an
 * address that is not ready. Start brings up the loader and FinishLoads waits for the loads, so
 * the running state can be seen only between those two calls. Many checks count log lines, which
 * the fixture collects from its construction on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CharacterAssets.h"
#include "GameFixture.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetHandle.h"
#include "engine/platform/AssetPaths.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"

using game::RoleResourceMgr;
using Status = engine::AssetHandle::Status;

namespace {
const std::string kRole0 = "Roles/Role0.prefab";
const std::string kRole1 = "Roles/Role1.prefab";
}  // namespace

class RoleResourceMgrTest : public GameTest {
protected:
    // The prefabs hold game components such as RoleAnimCtrl, so these are registered before a test
    // body can start a load.
    RoleResourceMgrTest() { game::GameSetup::RegisterComponents(); }

    // The loader as the loading scene has it: an object of the first scene, started on its first frame.
    RoleResourceMgr& Start() {
        auto* mgr = engine->CreateObject("RoleResourceMgr")->AddComponent<RoleResourceMgr>();
        Frames(1);
        return *mgr;
    }
    // A failed ASSERT_TRUE ends only this helper, not the test that called it, so the later checks
    // of that test still run.
    void FinishLoads() { ASSERT_TRUE(SettleFrames()) << "the character loads did not finish"; }
    engine::Object& Parent(const char* name, engine::Vec3 at = {}) {
        engine::Object* o = engine->CreateObject(name);
        o->transform.SetLocalPosition(at);
        return *o;
    }

    // The character files lie under the test's own data folder, which the base class provides and
    // which therefore exists before this member is built.
    CharacterAssets characters{dataDir / "assets"};
    engine::LogCapture log;
};

TEST_F(RoleResourceMgrTest, BothLoadsStartAtOnceAndInstancesComeOnlyAfterTheyFinished) {
    RoleResourceMgr& mgr = Start();
    ASSERT_EQ(mgr.loadHandles.size(), 2u);
    // Both are still running after the same frame, so the second load does not wait for the first.
    EXPECT_EQ(mgr.loadHandles.at(kRole0)->GetStatus(), Status::Running);
    EXPECT_EQ(mgr.loadHandles.at(kRole1)->GetStatus(), Status::Running);

    engine::Object& early = Parent("Early");
    EXPECT_EQ(mgr.InstantiateTemplate(kRole0, early), nullptr);
    EXPECT_EQ(log.Count(kRole0 + " is not loaded yet or failed to load."), 1);
    EXPECT_EQ(early.ChildCount(), 0);

    FinishLoads();
    EXPECT_EQ(log.Count(kRole0 + " loaded successfully."), 1);
    EXPECT_EQ(log.Count(kRole1 + " loaded successfully."), 1);
    // The template's own local placement, under a parent placed elsewhere.
    engine::Object& panel = Parent("Panel", {200, -300, 0});
    // The panel stands away from the origin, so a copy that kept its place in the world would get
    // another local position than the template and fail the comparison.
    engine::Object* role = mgr.InstantiateTemplate(kRole1, panel);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->Parent(), &panel);
    const engine::Object& original = *mgr.loadHandles.at(kRole1)->Result();
    EXPECT_EQ(role->transform.LocalPosition(), original.transform.LocalPosition());
    EXPECT_EQ(role->transform.LocalScale(), original.transform.LocalScale());
    EXPECT_NE(role->GetComponent<game::RoleAnimCtrl>(), nullptr);
}

TEST_F(RoleResourceMgrTest, ActiveSkeletonsOfAnInstanceDrawWithTheUiSkeletonShader) {
    RoleResourceMgr& mgr = Start();
    FinishLoads();
    engine::Object* role = mgr.InstantiateTemplate(kRole0, Parent("Panel"));
    ASSERT_NE(role, nullptr);
    // Passing true takes in the inactive graphics too, which the loop needs for the other half of
    // the rule: they keep the default shader.
    auto all = role->GetComponentsInChildren<engine::SkeletonGraphic>(true);
    ASSERT_GE(all.size(), 11u) << "a body and ten part layers";
    for (auto* graphic : all) {
        SCOPED_TRACE(graphic->GetObject().Path());
        // What counts is being active in the hierarchy: a part that is switched on under a
        // switched-off parent keeps "UI/Default" as well.
        EXPECT_EQ(graphic->Material().ShaderName(),
                  graphic->GetObject().ActiveInHierarchy() ? RoleResourceMgr::kUiSkeletonShader : "UI/Default");
    }
    // The template itself keeps its own material.
    for (auto* graphic : mgr.loadHandles.at(kRole0)->Result()->GetComponentsInChildren<engine::SkeletonGraphic>(true))
        EXPECT_EQ(graphic->Material().ShaderName(), "UI/Default");
}

TEST_F(RoleResourceMgrTest, EachAddressLoadsOnceAndAThirdCharacterNeverLoads) {
    RoleResourceMgr& mgr = Start();
    auto first0 = mgr.loadHandles.at(kRole0);
    auto first1 = mgr.loadHandles.at(kRole1);
    // Start has already run this once, so the second call finds both addresses taken. It must log
    // that and leave the very same handles in the map.
    mgr.InitializeTemplateLoading();
    EXPECT_EQ(log.Count(kRole0 + " is already loading or has been loaded."), 1);
    EXPECT_EQ(log.Count(kRole1 + " is already loading or has been loaded."), 1);
    EXPECT_EQ(mgr.loadHandles.at(kRole0), first0);
    EXPECT_EQ(mgr.loadHandles.at(kRole1), first1);
    FinishLoads();
    // The text leaves out the address, so the lines of both characters are counted: one each, and
    // none from the second call.
    EXPECT_EQ(log.Count("loaded successfully."), 2);

    EXPECT_EQ(RoleResourceMgr::RoleAddress(2), "Roles/Role2.prefab");
    // The address is well formed but has no handle. Asking for an instance must not start a load
    // either, which the size of the map confirms below.
    EXPECT_EQ(mgr.InstantiateTemplate(RoleResourceMgr::RoleAddress(2), Parent("Panel")), nullptr);
    EXPECT_EQ(log.Count("Roles/Role2.prefab is not loaded yet or failed to load."), 1);
    EXPECT_EQ(mgr.loadHandles.size(), 2u);
}

TEST_F(RoleResourceMgrTest, TwoRequestsGiveTwoIndependentInstances) {
    RoleResourceMgr& mgr = Start();
    FinishLoads();
    engine::Object& a = Parent("A");
    engine::Object& b = Parent("B");
    engine::Object* first = mgr.InstantiateTemplate(kRole0, a);
    engine::Object* second = mgr.InstantiateTemplate(kRole0, b);
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    auto* ctrlA = first->GetComponent<game::RoleAnimCtrl>();
    auto* ctrlB = second->GetComponent<game::RoleAnimCtrl>();
    ASSERT_FALSE(ctrlA->PartAnimations.empty());
    // Each controller's references point into its own copy.
    EXPECT_TRUE(ctrlA->PartAnimations[0]->GetObject().IsChildOf(*first));
    EXPECT_TRUE(ctrlB->PartAnimations[0]->GetObject().IsChildOf(*second));
    // If the copies still pointed at shared parts, switching this one off would switch it off in
    // the second character too.
    ctrlA->PartAnimations[0]->GetObject().SetActive(false);
    EXPECT_TRUE(ctrlB->PartAnimations[0]->GetObject().ActiveSelf());
    first->Destroy();
    // The child counts are read after a frame, which lets the destruction take effect.
    Frames(1);
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(b.ChildCount(), 1);
}

TEST_F(RoleResourceMgrTest, TheHandlesAreReleasedWhenTheLoaderGoesAndNotByADuplicate) {
    RoleResourceMgr& mgr = Start();
    FinishLoads();
    // Copied out of the map, because the map goes with the loader while the handles are still
    // asked afterwards.
    auto handle0 = mgr.loadHandles.at(kRole0);
    auto handle1 = mgr.loadHandles.at(kRole1);
    // A second loader, as a scene holding one would bring, removes itself and touches nothing.
    engine->CreateObject("Copy")->AddComponent<RoleResourceMgr>();
    // The duplicate is of the same class and is torn down like the original, so its end must not
    // release handles that belong to the first loader.
    Frames(2);
    EXPECT_EQ(RoleResourceMgr::Instance(), &mgr);
    EXPECT_FALSE(handle0->IsReleased());
    EXPECT_FALSE(handle1->IsReleased());
    mgr.GetObject().Destroy();
    Frames(1);
    EXPECT_TRUE(handle0->IsReleased());
    EXPECT_TRUE(handle1->IsReleased());
    // Releasing gives up the template, so a pointer taken from Result must not be used beyond this
    // point.
    EXPECT_EQ(handle0->Result(), nullptr);
}

TEST_F(RoleResourceMgrTest, AFailedLoadIsLoggedOnceAndGivesNoInstances) {
    // An asset folder without the characters, for this test only.
    struct EmptyAssets {
        // Read before the constructor body changes the root, and put back by the destructor, which
        // also runs when an ASSERT leaves the test early; otherwise later tests would look for
        // their assets in the empty folder.
        std::filesystem::path root = engine::AssetPaths::Root();
        explicit EmptyAssets(const std::filesystem::path& empty) {
            std::filesystem::create_directories(empty);
            engine::AssetPaths::SetRoot(empty);
        }
        ~EmptyAssets() { engine::AssetPaths::SetRoot(root); }
    } emptyAssets(dataDir / "no-assets");
    // The loader must start after the root was switched, since its loads begin in this call.
    RoleResourceMgr& mgr = Start();
    FinishLoads();
    EXPECT_EQ(log.Count("Failed to load prefab: " + kRole0), 1);
    EXPECT_EQ(log.Count("Failed to load prefab: " + kRole1), 1);
    // The failed handle stays in the map, and that entry is what makes the later LoadAddress
    // report the address as taken.
    EXPECT_EQ(mgr.loadHandles.at(kRole0)->GetStatus(), Status::Failed);
    EXPECT_EQ(mgr.InstantiateTemplate(kRole0, Parent("Panel")), nullptr);
    EXPECT_EQ(log.Count(kRole0 + " is not loaded yet or failed to load."), 1);
    // A failed address stays failed for the run.
    mgr.LoadAddress(kRole0);
    EXPECT_EQ(log.Count(kRole0 + " is already loading or has been loaded."), 1);
}
