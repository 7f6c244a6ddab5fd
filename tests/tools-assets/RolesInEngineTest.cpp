// The generated characters as the game meets them: loaded by the engine's prefab loader into the
// game's own character controller, their skeletons read by its skeleton reader and drawn by its
// renderer.
#include "EngineFixture.h"
#include "core/AssetWriter.h"
#include "roles/RolePainter.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/AssetPaths.h"
#include "engine/ui/Image.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::RoleAnimCtrl;

// Both characters written once per test process and removed when it ends.
class RolesFolder {
public:
    RolesFolder() : root_(std::filesystem::temp_directory_path() / ("jigsaw-roles-" + std::to_string(::getpid()))) {
        assetgen::AssetWriter writer(root_);
        for (const auto& file : assetgen::RolePainter().Generate()) writer.Write(file);
    }
    ~RolesFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

const std::filesystem::path& RolesRoot() {
    static RolesFolder folder;
    return folder.Root();
}

class RolesInEngine : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Register<RoleAnimCtrl>();
        engine::AssetPaths::SetRoot(RolesRoot());
        engine::LogCapture log;
        prefab = engine::PrefabLoader::Load(*engine, "Roles/Role" + std::to_string(GetParam()) + ".prefab");
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0);
        role = engine->Instantiate(*prefab.root);
        ctrl = role->GetComponent<RoleAnimCtrl>();
        ASSERT_NE(ctrl, nullptr);
        for (engine::SkeletonGraphic* g : AllGraphics()) g->Material().SetShader("UI/Skeleton");
        engine->GetService<engine::Renderer>().SetClearColor(engine::Color::Hex(0x2a3350));
    }
    void TearDown() override { engine::AssetPaths::SetRoot(buildRoot); }

    std::vector<engine::SkeletonGraphic*> AllGraphics() const {
        std::vector<engine::SkeletonGraphic*> all{ctrl->BodyAnimations};
        all.insert(all.end(), ctrl->PartAnimations.begin(), ctrl->PartAnimations.end());
        return all;
    }

    std::shared_ptr<engine::Texture> Picture(const std::string& name) {
        auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
        // Set JIGSAW_ROLE_PICTURES to a folder to look at what the tests saw.
        if (const char* folder = std::getenv("JIGSAW_ROLE_PICTURES"))
            canvas->SavePng(std::string(folder) + "/role" + std::to_string(GetParam()) + "-" + name + ".png");
        return canvas;
    }

    std::filesystem::path buildRoot = engine::AssetPaths::Root();
    engine::Prefab prefab;
    engine::Object* role = nullptr;
    RoleAnimCtrl* ctrl = nullptr;
};

TEST_P(RolesInEngine, EverySkeletonPlaysTheAnimationNamedLikeItsObject) {
    ASSERT_EQ(ctrl->PartAnimations.size(), 10u);
    ASSERT_EQ(ctrl->Parts.size(), 10u);
    for (engine::SkeletonGraphic* g : AllGraphics()) {
        ASSERT_NE(g, nullptr);
        SCOPED_TRACE(g->GetObject().Name());
        ASSERT_NE(g->skeletonData, nullptr);
        EXPECT_NE(g->skeletonData->FindAnimation(g->GetObject().Name()), nullptr);
        const auto* track = g->AnimationState().Current(0);
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(track->loop);
    }
    EXPECT_GT(ctrl->BodyAnimations->AnimationState().Current(0)->animation->duration, 0);
    for (engine::Image* part : ctrl->Parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->GetObject().ActiveSelf());
        EXPECT_NE(part->sprite, nullptr);
    }
    // The ten covers share one page picture.
    const engine::Texture* page = ctrl->PartAnimations[0]->skeletonData->atlas.Pages()[0].texture.get();
    for (engine::SkeletonGraphic* g : ctrl->PartAnimations) EXPECT_EQ(g->skeletonData->atlas.Pages()[0].texture.get(), page);
}

// Locked, the covers hide the whole body however it moves: the picture is the same with the
// body hidden. Complete, the body shows.
TEST_P(RolesInEngine, TheCoversHideTheCharacterUntilTheyAreAllGone) {
    // Frames draw without moving the animations on; each pose is set by hand.
    engine->GetTime().SetTimeScale(0);
    for (float at : {0.4f, 1.5f, 2.35f}) {
        SCOPED_TRACE(at);
        for (engine::SkeletonGraphic* g : AllGraphics()) {
            g->AnimationState().SetAnimation(0, g->GetObject().Name(), true);
            g->Advance(at);
        }
        Frames(1);
        auto locked = Picture("locked");
        ctrl->BodyAnimations->GetObject().SetActive(false);
        Frames(1);
        auto coversOnly = Picture("covers");
        ctrl->BodyAnimations->GetObject().SetActive(true);
        // Where two tiles' antialiased edges meet, a trace (a level or two of 255) may differ.
        int showing = 0;
        for (std::size_t i = 0; i < locked->Pixels().size(); ++i)
            showing += std::abs(int(locked->Pixels()[i]) - int(coversOnly->Pixels()[i])) > 4;
        EXPECT_EQ(showing, 0);
    }
    for (engine::SkeletonGraphic* g : ctrl->PartAnimations) g->GetObject().SetActive(false);
    Frames(1);
    auto complete = Picture("complete");
    ctrl->BodyAnimations->GetObject().SetActive(false);
    Frames(1);
    auto empty = Picture("empty");
    int differing = 0;
    for (std::size_t i = 0; i < complete->Pixels().size(); i += 4) differing += complete->Pixels()[i] != empty->Pixels()[i];
    // The body covers a good part of its 880 x 1320 box.
    EXPECT_GT(differing, 880 * 1320 / 3);
}

TEST_P(RolesInEngine, TheTemplateCarriesTheCharactersName) {
    EXPECT_EQ(ctrl->roleName, GetParam() == 0 ? "Sunny" : "Luna");
}

INSTANTIATE_TEST_SUITE_P(Characters, RolesInEngine, ::testing::Values(0, 1));

}  // namespace
