#include "game/Data/JigsawClass.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "game/Data/RecordReader.h"

namespace game {

namespace {
// Reads a member when present; one that is not a 32-bit integer (a string, 2.9, 4294967295, 1e30)
// is an error of the whole document rather than a number quietly made up from it.
void ReadStrict(const nlohmann::json& j, const char* name, int& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    auto n = RecordReader::Int32(*it);
    if (!n) throw nlohmann::json::type_error::create(
            302, std::string(name) + " is not a 32-bit integer: " + engine::DescribeJson(*it), &j);
    field = *n;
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
    if (locked.empty() && catalogue.empty()) {
        // The record's lists are repaired when it loads, so this is a programming error; photo 0
        // at least keeps the game going.
        engine::Log::Error("A photo was drawn from an empty catalogue");
        return 0;
    }
    if (locked.empty()) return catalogue[random.Range(0, static_cast<int>(catalogue.size()))].RoleID;
    return locked[random.Range(0, static_cast<int>(locked.size()))]->RoleID;
}

void to_json(nlohmann::json& j, const JigsawADInfo& v) {
    j = {{"JigsawAd", v.JigsawAd}, {"JigsawTimer", v.JigsawTimer}, {"JigsawPercent", v.JigsawPercent}};
}

void from_json(const nlohmann::json& j, JigsawADInfo& v) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the ad configuration is not a JSON object", &j);
    v = {};
    ReadStrict(j, "JigsawAd", v.JigsawAd);
    ReadStrict(j, "JigsawTimer", v.JigsawTimer);
    ReadStrict(j, "JigsawPercent", v.JigsawPercent);
}

JigsawADInfo ReadAdConfig(std::string_view text) { return engine::ParseJson(text).get<JigsawADInfo>(); }

void to_json(nlohmann::json& j, const RoleData& v) {
    j = {{"RoleID", v.RoleID}, {"Index", v.Index}, {"PhotoType", v.PhotoType}, {"Unlocked", v.Unlocked},
         {"Unfavorite", v.Unfavorite}};
}

void to_json(nlohmann::json& j, const RoleInfoData& v) {
    j = {{"RoleID", v.RoleID}, {"CurPart", v.CurPart}, {"Unlocked", v.Unlocked}, {"AllUnlocked", v.AllUnlocked}};
}

}  // namespace game
