#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "GameFixture.h"
#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/platform/AssetPaths.h"
#include "game/GameSetup.h"

using ShippedPrefabsTest = GameTest;

// Every prefab the build ships loads with the game's components: it parses, its references
// resolve, its nested prefabs and assets exist. A broken layout cannot land.
TEST_F(ShippedPrefabsTest, EveryPrefabLoads) {
    game::GameSetup::RegisterComponents();
    std::filesystem::path root = engine::AssetPaths::Root();
    std::set<std::string> loaded;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || !relative.ends_with(".prefab.json")) continue;
        SCOPED_TRACE(relative);
        engine::LogCapture log;
        try {
            engine::Prefab prefab = engine::PrefabLoader::Load(*engine, relative);
            EXPECT_NE(prefab.root, nullptr);
        } catch (const engine::PrefabError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        loaded.insert(relative);
    }
    for (const char* scene : {"Scenes/Load.prefab.json", "Scenes/Main.prefab.json", "Scenes/Game.prefab.json"})
        EXPECT_TRUE(loaded.count(scene)) << scene;
}

// Every prefab of the source tree is already as the formatter writes it, so formatting the tree
// changes nothing and a hand edit in another layout cannot land.
TEST(ShippedPrefabsLayoutTest, EveryPrefabIsInTheCanonicalLayout) {
    std::filesystem::path root = JIGSAW_SOURCE_ASSETS;
    std::set<std::string> checked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || !relative.ends_with(".prefab.json")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text, engine::PrefabFormat::FormatText(text)) << relative << " is not in the canonical layout";
        checked.insert(relative);
    }
    for (const char* file : {"Scenes/Game.prefab.json", "Panels/SelectWomanPanel.prefab.json"})
        EXPECT_TRUE(checked.count(file)) << file;
}
