/*
 * Checks how asset names turn into paths under the asset root, and how the root itself is found
 * beside an executable. Names that could leave the root are refused before any lookup.
 * AssetPaths::Find looks at the disk at each call, while a Folders object remembers the listings
 * it has read. The lookup tests write small files with UseFiles, which also makes the scratch
 * folder the root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetTestComponents.h"
#include "engine/core/LogCapture.h"

using engine::AssetPaths;

TEST(AssetPathsTest, RefusesNamesThatLeaveTheFolder) {
    engine::LogCapture log;
    struct Case {
        const char* name;
        bool safe;
    };
    // Two dots are refused only as a whole path part, so "ok..name" passes. A backslash counts as
    // a separator too, and empty and absolute names are refused.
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
    // The name must match everything before the extension: "Sounds/Click" does not take
    // ClickProp.wav, and "Sounds/Clic" finds nothing.
    EXPECT_EQ(AssetPaths::Find("Sounds/Click"), scratch / "Sounds/Click.wav");
    EXPECT_EQ(AssetPaths::Find("Sounds/ClickProp.wav"), scratch / "Sounds/ClickProp.wav");
    EXPECT_FALSE(AssetPaths::Find("Sounds/Clic"));
    EXPECT_FALSE(AssetPaths::Find("Missing/Click"));
    EXPECT_FALSE(AssetPaths::Find("../UI/a"));
}

// A name without its extension takes the first of its files in name order, whichever extensions
// they have; a lookup of many names reads each folder once, as it was then.
TEST_F(AssetPathsFindTest, ManyNamesAreLookedUpInTheFoldersAsTheyWere) {
    UseFiles({{"Levels/1/shape0.png", "x"}, {"Levels/1/shape0.jpg", "x"}, {"Levels/1/shape1.png", "x"}, {"Levels/1/shape", "x"}});
    // Both files fit the name, and shape0.jpg sorts before shape0.png.
    EXPECT_EQ(AssetPaths::Find("Levels/1/shape0"), scratch / "Levels/1/shape0.jpg");
    AssetPaths::Folders folders;
    EXPECT_EQ(folders.Find("Levels/1/shape1"), scratch / "Levels/1/shape1.png");
    EXPECT_EQ(folders.Find("Levels/1/shape0"), scratch / "Levels/1/shape0.jpg");
    EXPECT_EQ(folders.Find("Levels/1/shape"), scratch / "Levels/1/shape");
    EXPECT_FALSE(folders.Find("Levels/1/shape2"));
    // A file used as if it were a folder gives no result, not an error.
    EXPECT_FALSE(folders.Find("Levels/1/shape1.png/x"));
    // Added after the folder was listed: the Folders object keeps its old answer, while a direct
    // Find sees the new file.
    UseFiles({{"Levels/1/shape2.png", "x"}});
    EXPECT_FALSE(folders.Find("Levels/1/shape2"));
    EXPECT_EQ(AssetPaths::Find("Levels/1/shape2"), scratch / "Levels/1/shape2.png");
}

TEST_F(AssetPathsFindTest, AnExecutableTakesTheAssetsInstalledWithItBeforeThoseOfItsBuildTree) {
    // Each case is a folder with bin/jigsaw in it and some of the folders an asset root can be.
    struct Case {
        std::vector<std::string> folders;
        std::string found;  // relative to bin/; empty: none
    };
    const std::string installed = JIGSAW_EXPECTED_INSTALLED_ASSETS;
    // Each row leaves out the first choice of the row before, so the rows together fix the order:
    // installed, ../assets, assets, none.
    const Case cases[] = {
        {{installed, "../assets", "assets"}, installed},
        {{"../assets", "assets"}, "../assets"},
        {{"assets"}, "assets"},
        {{}, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A folder of its own for each case, since the scratch folder is shared and earlier cases'
        // files stay in it.
        const std::string prefix = "case" + std::to_string(i) + "/";
        std::vector<std::pair<std::string, std::string>> files{{prefix + "bin/jigsaw", "x"}};
        for (const std::string& folder : cases[i].folders) files.push_back({prefix + "bin/" + folder + "/Scenes/Load.prefab.json", "{}"});
        UseFiles(files);
        const std::filesystem::path bin = scratch / prefix / "bin";
        SCOPED_TRACE(prefix);
        EXPECT_EQ(AssetPaths::BesideExecutable(bin),
                  cases[i].found.empty() ? std::filesystem::path() : (bin / cases[i].found).lexically_normal());
    }
    EXPECT_EQ(AssetPaths::BesideExecutable({}), std::filesystem::path());
}

TEST(AssetPathsTest, TheExecutableFolderIsThatOfTheRunningProgram) {
    std::filesystem::path folder = AssetPaths::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // On Linux /proc/self/exe links to the running program. The comparison asks whether both paths
    // are the same folder, so a different spelling does no harm.
    EXPECT_TRUE(std::filesystem::equivalent(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path()));
}
