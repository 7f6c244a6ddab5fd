/*
 * Checks the include order of the engine's folders with one rule set, applied twice: to the real
 * source tree, where it must find nothing, and to a small made-up tree with known faults, which
 * shows that an empty result comes from a checker that does report. Both tests share the layer
 * list and the banned prefixes, so a change to either touches both.
 */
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

// The engine's folders from the bottom up, as its libraries are built; nothing of the game or the
// app above it may be included.
LayerOrder EngineLayers() {
    return LayerOrder(JIGSAW_ENGINE_LAYERS, {{"game/", "a header of the game"}, {"app/", "a header of the app"}});
}

}  // namespace

TEST(LayersTest, EveryEngineFileIncludesOnlyItsOwnAndLowerLayers) {
    auto violations = EngineLayers().Violations(fs::path(JIGSAW_SOURCE_DIR) / "engine");
    EXPECT_TRUE(violations.empty()) << LayerOrder::Joined(violations);
}

TEST(LayersTest, UpwardSidewaysAndGameIncludesAreEachReported) {
    fs::path root = fs::temp_directory_path() / ("jigsaw-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("engine/core/Fine.cpp", "#include \"engine/core/Object.h\"\n#include <vector>\n");
    write("engine/ui/Fine.h", "#include \"engine/gfx/Sprite.h\"\n#include \"engine/core/Engine.h\"\n");
    write("engine/core/Up.cpp", "#include \"engine/core/Object.h\"\n  #  include \"engine/async/Tween.h\"\n");
    write("engine/gfx/Side.h", "#include \"engine/audio/AudioClip.h\"\n");
    write("engine/io/Game.cpp", "#include \"game/Data/JigsawData.h\"\n");
    // A folder missing from the layer list is reported itself, even though its file includes
    // nothing.
    write("engine/extra/New.h", "\n");

    auto violations = EngineLayers().Violations(root / "engine");
    // Sorting makes the comparison independent of the order in which folders are walked.
    std::sort(violations.begin(), violations.end());
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "engine/core/Up.cpp:2 includes engine/async/Tween.h, which is not below core",
                              "engine/extra has no place in the layer order",
                              "engine/gfx/Side.h:1 includes engine/audio/AudioClip.h, which is not below gfx",
                              "engine/io/Game.cpp:1 includes game/Data/JigsawData.h, a header of the game",
                          }))
        << LayerOrder::Joined(violations);
    fs::remove_all(root);
}
