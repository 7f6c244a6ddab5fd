#include <gtest/gtest.h>

#include "AssetTestComponents.h"
#include "engine/core/LogCapture.h"

using engine::AssetPaths;

TEST(AssetPathsTest, RefusesNamesThatLeaveTheFolder) {
    engine::LogCapture log;
    struct Case {
        const char* name;
        bool safe;
    };
    for (const Case& c : {Case{"Scenes/Main.prefab.json", true}, Case{"a/b/../c", false}, Case{"../secret", false},
                          Case{"/etc/passwd", false}, Case{"", false}, Case{"ok..name/file", true},
                          Case{"a\\..\\b", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetPaths::IsSafe(c.name), c.safe);
        EXPECT_EQ(AssetPaths::Resolve(c.name).has_value(), c.safe);
    }
}

using AssetPathsFindTest = AssetTest;

TEST_F(AssetPathsFindTest, FindsANameWithOrWithoutItsExtension) {
    UseFiles({{"Sounds/Click.wav", "x"}, {"Sounds/ClickProp.wav", "x"}, {"UI/a.png", "x"}});
    EXPECT_EQ(AssetPaths::Find("Sounds/Click"), scratch / "Sounds/Click.wav");
    EXPECT_EQ(AssetPaths::Find("Sounds/ClickProp.wav"), scratch / "Sounds/ClickProp.wav");
    EXPECT_FALSE(AssetPaths::Find("Sounds/Clic"));
    EXPECT_FALSE(AssetPaths::Find("Missing/Click"));
    EXPECT_FALSE(AssetPaths::Find("../UI/a"));
}
