/*
 * Builds the prefab text of each character and gathers the files that go with it. Generate walks
 * the roles and hands the body painter and the cover painter the same RoleFolder string that
 * PrefabText puts into its asset references, so the prefab points at the files written beside it.
 * The tie between them is by name alone: skeletons, animations, sprites and node paths are all
 * spelled from the part index, so a rename has to be made on both sides.
 */
#include "roles/RolePainter.h"

#include "roles/AtlasPage.h"
#include "roles/RoleBodyPainter.h"
#include "roles/RoleCoverPainter.h"

#include "engine/assets/PrefabFormat.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// A float without a fraction is stored as a JSON integer, so 880.0 becomes 880 while 0.5 stays a
// float. The value has to fit an int.
Json Whole(float v) { return std::floor(v) == v ? Json(static_cast<int>(v)) : Json(v); }

// The transform is left out when the position is exactly zero, so nodes centred in their parent
// carry only a name and a rect.
Json RoleNode(const std::string& name, Vec2 size, Vec2 position = {}) {
    Json node;
    node["name"] = name;
    node["rect"] = {{"size", {Whole(size.x), Whole(size.y)}}};
    if (position.x != 0 || position.y != 0) node["transform"] = {{"position", {Whole(position.x), Whole(position.y), 0}}};
    return node;
}

// One name serves as both the file name and the starting animation, so a skeleton file must
// contain an animation called after itself.
Json SkeletonComponent(const std::string& folder, const std::string& name) {
    return {{"type", "SkeletonGraphic"},
            {"fields", {{"skeletonData", folder + "/" + name + ".json"}, {"startingAnimation", name}}}};
}

std::string RoleFolder(int role) { return "Roles/Role" + std::to_string(role); }

}  // namespace

std::string RolePainter::PrefabText(int role) {
    const std::string folder = RoleFolder(role);
    const Vec2 box{RoleCoverPainter::kBoxWidth, RoleCoverPainter::kBoxHeight};
    const Vec2 tile = RoleCoverPainter::TileSize();
    Json root = RoleNode("Role" + std::to_string(role), box);
    Json body = RoleNode("Idle", box);
    body["components"] = {SkeletonComponent(folder, "Idle")};
    root["children"] = {std::move(body)};
    Json parts = RoleNode("Parts", box);
    // Both lists grow once per pass, so entry i of each belongs to part i.
    Json covers = Json::array(), images = Json::array();
    for (int i = 0; i < RoleCoverPainter::kParts; ++i) {
        std::string n = std::to_string(i);
        Vec2 at = RoleCoverPainter::CellCentre(i);
        Json cover = RoleNode("Cover" + n, tile, at);
        cover["components"] = {SkeletonComponent(folder, "Cover" + n)};
        root["children"].push_back(std::move(cover));
        covers.push_back("Cover" + n);
        Json image = RoleNode("Part" + n, tile);
        image["active"] = false;
        image["components"] = {{{"type", "Image"}, {"fields", {{"sprite", folder + "/Part" + n}, {"raycastTarget", false}}}}};
        // The slot carries the cell position and the picture inside it has none, so the picture
        // rests at its slot's origin, exactly over the cover.
        Json slot = RoleNode("Slot" + n, tile, at);
        slot["children"] = {std::move(image)};
        parts["children"].push_back(std::move(slot));
        // The path starts below the role's root and must repeat the node names built above, as in
        // Parts/Slot3/Part3.
        images.push_back("Parts/Slot" + n + "/Part" + n);
    }
    // Appended only after the loop, so Parts follows Idle and all the covers among the children
    // and is drawn over them.
    root["children"].push_back(std::move(parts));
    root["components"] = {{{"type", "RoleAnimCtrl"},
                           {"fields", {{"BodyAnimations", "Idle"},
                                       {"PartAnimations", std::move(covers)},
                                       {"Parts", std::move(images)},
                                       {"roleName", RoleName(role)}}}}};
    return engine::PrefabFormat::Format(root);
}

// Every role other than 0 gets the second name, so raising kRoles calls for a new case here.
std::string RolePainter::RoleName(int role) { return role == 0 ? "Sunny" : "Luna"; }

std::vector<GeneratedFile> RolePainter::Generate() const {
    std::vector<GeneratedFile> files;
    for (int role = 0; role < kRoles; ++role) {
        for (auto& f : RoleBodyPainter::Generate(RoleBodyPainter::LookOf(role), RoleFolder(role))) files.push_back(std::move(f));
        for (auto& f : RoleCoverPainter::Generate(role, RoleFolder(role))) files.push_back(std::move(f));
        files.push_back({RoleFolder(role) + ".prefab.json", Bytes(PrefabText(role))});
    }
    return files;
}

}  // namespace assetgen
