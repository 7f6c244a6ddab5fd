#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "LayerOrder.h"

namespace fs = std::filesystem;

namespace {

// The game's folders from the bottom up, as its libraries are built, with GameSetup and JigsawApp
// at its root on top of them; the app above the game is never included.
LayerOrder GameLayers() { return LayerOrder(JIGSAW_GAME_LAYERS, {{"app/", "a header of the app"}}); }

}  // namespace

TEST(GameLayersTest, EveryGameFileIncludesOnlyItsOwnAndLowerLayers) {
    auto violations = GameLayers().Violations(fs::path(JIGSAW_SOURCE_DIR) / "game");
    EXPECT_TRUE(violations.empty()) << LayerOrder::Joined(violations);
}

TEST(GameLayersTest, UpwardIncludesAndUnplacedFoldersAreEachReported) {
    fs::path root = fs::temp_directory_path() / ("jigsaw-game-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    // Down, within a layer's own sub-folders, to the engine, and from the root: all allowed.
    write("game/Data/Fine.cpp", "#include \"game/Data/JigsawData.h\"\n#include \"engine/ui/Text.h\"\n");
    write("game/Panel/CheckInPanel/Fine.h",
          "#include \"game/Panel/UIPanel.h\"\n#include \"game/Logic/GamePlay.h\"\n#include \"game/JigsawTools/MusicMgr.h\"\n");
    write("game/Fine.cpp", "#include \"game/JigsawApp.h\"\n#include \"game/Panel/WinPanel.h\"\n");
    // Up a layer, up to the root, up out of the game, and into a folder with no layer.
    write("game/Logic/Up.cpp", "#include \"game/Logic/GamePlay.h\"\n#include \"game/Panel/WinPanel.h\"\n");
    write("game/Data/Up.h", "#include \"game/JigsawTools/MusicMgr.h\"\n");
    write("game/Panel/PhotoPanel/Up.cpp", "\n#include \"game/JigsawApp.h\"\n");
    write("game/App.cpp", "#include \"app/AppSettings.h\"\n");
    write("game/JigsawTools/Lost.cpp", "#include \"game/Nowhere/Thing.h\"\n");
    write("game/Extra/New.h", "#include \"game/Data/JigsawData.h\"\n");

    auto violations = GameLayers().Violations(root / "game");
    std::sort(violations.begin(), violations.end());
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "game/App.cpp:1 includes app/AppSettings.h, a header of the app",
                              "game/Data/Up.h:1 includes game/JigsawTools/MusicMgr.h, which is not below Data",
                              "game/Extra has no place in the layer order",
                              "game/JigsawTools/Lost.cpp:1 includes game/Nowhere/Thing.h, which is not below JigsawTools",
                              "game/Logic/Up.cpp:2 includes game/Panel/WinPanel.h, which is not below Logic",
                              "game/Panel/PhotoPanel/Up.cpp:2 includes game/JigsawApp.h, which is not below Panel",
                          }))
        << LayerOrder::Joined(violations);
    fs::remove_all(root);
}
