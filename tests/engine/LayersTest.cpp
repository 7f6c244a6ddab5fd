#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The engine's folders from the bottom up. A file may include its own folder and the folders of
// lower layers; folders of one layer (gfx and audio) do not include each other.
const std::map<std::string, int> kLayers = {
    {"core", 0}, {"async", 1}, {"platform", 2}, {"io", 3},   {"gfx", 4},    {"audio", 4},
    {"ui", 5},   {"anim", 6},  {"assets", 7},   {"app", 8}, {"driver", 9},
};

// One line per include that breaks the order, or per folder that has no layer.
std::vector<std::string> LayerViolations(const fs::path& engineRoot) {
    std::vector<std::string> found;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    const std::regex engineFolder(R"(^engine/([^/]+)/)");
    for (const auto& folder : fs::directory_iterator(engineRoot)) {
        if (!folder.is_directory()) continue;
        std::string name = folder.path().filename().string();
        auto layer = kLayers.find(name);
        if (layer == kLayers.end()) {
            found.push_back("engine/" + name + " has no place in the layer order");
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            std::string ext = file.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(file.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1];
                std::string where = fs::relative(file.path(), engineRoot.parent_path()).string() + ":" +
                                    std::to_string(number) + " includes " + target;
                if (target.starts_with("game/")) {
                    found.push_back(where + ", a header of the game");
                    continue;
                }
                std::smatch f;
                if (!std::regex_search(target, f, engineFolder) || f[1] == name) continue;
                auto other = kLayers.find(f[1]);
                if (other == kLayers.end() || other->second >= layer->second)
                    found.push_back(where + ", which is not below " + name);
            }
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

}  // namespace

TEST(LayersTest, EveryEngineFileIncludesOnlyItsOwnAndLowerLayers) {
    auto violations = LayerViolations(fs::path(JIGSAW_SOURCE_DIR) / "engine");
    EXPECT_TRUE(violations.empty()) << Joined(violations);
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
    write("engine/extra/New.h", "\n");

    auto violations = LayerViolations(root / "engine");
    std::sort(violations.begin(), violations.end());
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "engine/core/Up.cpp:2 includes engine/async/Tween.h, which is not below core",
                              "engine/extra has no place in the layer order",
                              "engine/gfx/Side.h:1 includes engine/audio/AudioClip.h, which is not below gfx",
                              "engine/io/Game.cpp:1 includes game/Data/JigsawData.h, a header of the game",
                          }))
        << Joined(violations);
    fs::remove_all(root);
}
