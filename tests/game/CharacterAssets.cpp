/*
 * Builds a substitute asset folder and points the engine at it for the lifetime of one object. The
 * current root's entries are linked in, except Roles, which is a real directory holding two
 * generated prefabs. The destructor puts the old root back but leaves the folder on disk.
 */
#include "CharacterAssets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/platform/AssetPaths.h"

namespace {
nlohmann::json Character(int n) {
    static const char* sprites[] = {"UI/icon_tip", "UI/icon_step", "UI/icon_hint", "UI/icon_random", "UI/icon_lock",
                                    "UI/icon_pause", "UI/coin",     "UI/star",     "UI/check",      "UI/icon_heart"};
    nlohmann::json layers = nlohmann::json::array(), parts = nlohmann::json::array();
    nlohmann::json layerRefs = nlohmann::json::array(), partRefs = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) {
        // Five columns 150 apart and two rows 200 apart: i = 7 is column 2, row 1, which gives x =
        // 0 and y = 0.
        nlohmann::json place = {{"position", {-300 + 150 * (i % 5), 200 - 200 * (i / 5), 0}}};
        std::string layer = "piece" + std::to_string(i) + "_idle";
        // nlohmann::json reads a braced list of string-keyed pairs as an object and other lists as
        // arrays, so the extra braces make components an array of one object.
        layers.push_back({{"name", layer}, {"rect", {{"size", {200, 200}}}}, {"transform", place},
                          {"components", {{{"type", "SkeletonGraphic"}}}}});
        parts.push_back({{"name", "Part" + std::to_string(i)}, {"rect", {{"size", {200, 200}}}}, {"transform", place},
                         {"components", {{{"type", "Image"}, {"fields", {{"sprite", sprites[i]}}}}}}});
        // These paths start below the role's root and must match the child names built above, such
        // as Layers/piece3_idle for i = 3.
        layerRefs.push_back("Layers/" + layer);
        partRefs.push_back("PartImages/Part" + std::to_string(i));
    }
    nlohmann::json skeleton = {{"type", "SkeletonGraphic"}};
    return {{"name", "Role" + std::to_string(n)},
            {"rect", {{"size", {800, 1000}}}},
            {"transform", {{"position", {0, 120 + 10 * n, 0}}}},
            {"components",
             {{{"type", "RoleAnimCtrl"},
               {"fields",
                {{"PartAnimations", layerRefs},
                 {"BodyAnimations", "body_idle"},
                 {"Parts", partRefs},
                 {"roleName", n == 0 ? "Poppy" : "Milo"}}}}}},
            {"children",
             {{{"name", "body_idle"}, {"rect", {{"size", {800, 1000}}}}, {"components", {skeleton}}},
              {{"name", "Sleeping"}, {"active", false}, {"components", {skeleton}}},
              {{"name", "Layers"}, {"rect", {{"size", {800, 1000}}}}, {"children", layers}},
              {{"name", "PartImages"}, {"rect", {{"size", {800, 1000}}}}, {"children", parts}}}}};
}
}  // namespace

CharacterAssets::CharacterAssets(const std::filesystem::path& folder) : previous_(engine::AssetPaths::Root()) {
    namespace fs = std::filesystem;
    fs::create_directories(folder / "Roles");
    // Linking Roles as well would clash with the directory just made. An existing entry of the
    // same name makes the link call throw, so the folder should start out empty.
    for (const auto& entry : fs::directory_iterator(previous_))
        if (entry.path().filename() != "Roles") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    for (int n = 0; n < 2; ++n)
        std::ofstream(folder / "Roles" / ("Role" + std::to_string(n) + ".prefab.json")) << Character(n).dump();
    // Switching comes last, so an exception in an earlier step leaves the old root in force.
    engine::AssetPaths::SetRoot(folder);
}

CharacterAssets::~CharacterAssets() { engine::AssetPaths::SetRoot(previous_); }
