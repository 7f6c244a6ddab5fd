#include "game/Data/JigsawClass.h"

#include "engine/core/Engine.h"

namespace game {

namespace {
// Reads a member when present; anything of the wrong type is an error of the whole document.
template <class T>
void Read(const nlohmann::json& j, const char* name, T& field) {
    if (auto it = j.find(name); it != j.end()) field = it->template get<T>();
}
}  // namespace

std::vector<const RoleData*> LockedEntries(const std::vector<RoleData>& catalogue) {
    std::vector<const RoleData*> locked;
    for (const RoleData& entry : catalogue)
        if (!entry.Unlocked) locked.push_back(&entry);
    return locked;
}

int DrawPhoto(const std::vector<const RoleData*>& locked, const std::vector<RoleData>& catalogue) {
    auto& random = engine::Engine::Current().Rng();
    if (locked.empty()) return catalogue[random.Range(0, static_cast<int>(catalogue.size()))].RoleID;
    return locked[random.Range(0, static_cast<int>(locked.size()))]->RoleID;
}

void to_json(nlohmann::json& j, const JigsawADInfo& v) {
    j = {{"JigsawAd", v.JigsawAd}, {"JigsawTimer", v.JigsawTimer}, {"JigsawPercent", v.JigsawPercent}};
}

void from_json(const nlohmann::json& j, JigsawADInfo& v) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the ad configuration is not a JSON object", &j);
    v = {};
    Read(j, "JigsawAd", v.JigsawAd);
    Read(j, "JigsawTimer", v.JigsawTimer);
    Read(j, "JigsawPercent", v.JigsawPercent);
}

void to_json(nlohmann::json& j, const RoleData& v) {
    j = {{"RoleID", v.RoleID}, {"Index", v.Index}, {"PhotoType", v.PhotoType}, {"Unlocked", v.Unlocked},
         {"Unfavorite", v.Unfavorite}};
}

void from_json(const nlohmann::json& j, RoleData& v) {
    v = {};
    Read(j, "RoleID", v.RoleID);
    Read(j, "Index", v.Index);
    Read(j, "PhotoType", v.PhotoType);
    Read(j, "Unlocked", v.Unlocked);
    Read(j, "Unfavorite", v.Unfavorite);
}

void to_json(nlohmann::json& j, const RoleInfoData& v) {
    j = {{"RoleID", v.RoleID}, {"CurPart", v.CurPart}, {"Unlocked", v.Unlocked}, {"AllUnlocked", v.AllUnlocked}};
}

void from_json(const nlohmann::json& j, RoleInfoData& v) {
    v = {};
    Read(j, "RoleID", v.RoleID);
    Read(j, "CurPart", v.CurPart);
    Read(j, "Unlocked", v.Unlocked);
    Read(j, "AllUnlocked", v.AllUnlocked);
}

}  // namespace game
