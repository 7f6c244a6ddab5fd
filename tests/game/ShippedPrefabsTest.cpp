#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "GameFixture.h"
#include "PrefabFiles.h"
#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/platform/AssetPaths.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"

using ShippedPrefabsTest = GameTest;

// Every prefab the build ships loads with the game's components: it parses, its references
// resolve, its nested prefabs and assets exist. A broken layout cannot land.
TEST_F(ShippedPrefabsTest, EveryPrefabLoads) {
    game::GameSetup::RegisterComponents();
    std::filesystem::path root = engine::AssetPaths::Root();
    std::set<std::string> loaded;
    for (const std::string& relative : PrefabFilesUnder(root)) {
        SCOPED_TRACE(relative);
        ExpectPrefabLoads(*engine, relative);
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
    for (const std::string& relative : PrefabFilesUnder(root)) {
        std::ifstream in(root / relative, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text, engine::PrefabFormat::FormatText(text)) << relative << " is not in the canonical layout";
        checked.insert(relative);
    }
    for (const char* file : {"Scenes/Game.prefab.json", "Panels/SelectWomanPanel.prefab.json"})
        EXPECT_TRUE(checked.count(file)) << file;
}

// The longest texts the game writes into labels meant for one line stay on one line.
TEST_F(ShippedPrefabsTest, TheLongestTextsOfOneLineLabelsFitOnOneLine) {
    game::GameSetup::RegisterComponents();
    struct Case {
        const char* prefab;
        const char* label;
        const char* text;
    } cases[] = {
        {"Panels/LevelResultPanel.prefab.json", "Card/Count", "12/10"},
        {"Panels/CheckInPanel.prefab.json", "Card/Hint", "Come back on 30 September for Day 7"},
        {"Scenes/Main.prefab.json", "UI/MainPanel/Buttons/PigBtn/Badge/Label", "Full!"},
        {"Panels/DynamicRolePanel.prefab.json", "Hint", "Sunny is complete! See the album's Dates"},
        {"Panels/DynamicRolePanel.prefab.json", "Hint", "Pick a card to free a piece of Sunny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " " + c.label);
        engine::Prefab prefab = engine::PrefabLoader::Load(*engine, c.prefab);
        ASSERT_NE(prefab.root, nullptr);
        engine::Object* label = prefab.root->Find(c.label);
        ASSERT_NE(label, nullptr);
        auto* text = label->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        text->text = c.text;
        // From a small window's scale (a 432x768 window draws 0.4 pixels a unit) to the full canvas.
        for (float scale : {0.4f, 0.5f, 1.0f}) {
            const engine::Vec2 drawn = text->RenderedSize(scale);
            EXPECT_GT(drawn.y, 0);
            EXPECT_LT(drawn.y, 1.6f * text->fontSize) << "\"" << c.text << "\" wraps at " << scale;
        }
    }
}
