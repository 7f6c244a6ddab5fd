#include "game/Data/JigsawData.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ResetHook.h"
#include "engine/io/SaveStore.h"

namespace game {

namespace {
constexpr int kPhotoCount = 200;
constexpr int kAdPhotoCount = 100;
constexpr int kSpecialPhotoCount = 30;

std::vector<RoleData> MakeCatalogue(int count, int photoType) {
    std::vector<RoleData> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) list.push_back({.RoleID = i, .Index = 0, .PhotoType = photoType});
    return list;
}

template <class T>
void Read(const nlohmann::json& j, const char* name, T& field) {
    if (auto it = j.find(name); it != j.end()) field = it->template get<T>();
}

// The class-wide record dies with the engine, so that the next run (or test) starts clean.
const engine::ResetHook resetInstance(&JigsawData::ResetInstance);
}  // namespace

JigsawData JigsawData::CreateNew() {
    JigsawData data;
    data.RoleDatas = MakeCatalogue(kPhotoCount, 0);
    data.AdRoleDatas = MakeCatalogue(kAdPhotoCount, 1);
    data.SpecialDatas = MakeCatalogue(kSpecialPhotoCount, 2);
    data.RoleInfoDatas = {RoleInfoData{.RoleID = 0}, RoleInfoData{.RoleID = 1}};
    return data;
}

std::vector<RoleData>& JigsawData::Catalogue(int photoType) {
    if (photoType == 1) return AdRoleDatas;
    if (photoType == 2) return SpecialDatas;
    return RoleDatas;
}

void JigsawData::AddTo(int& counter, int amount) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    counter = amount > 0 && counter > kLargest - amount ? kLargest : counter + amount;
}

JigsawData& JigsawData::Instance() {
    if (mInstance) return *mInstance;
    auto loaded = engine::SaveStore::Load<JigsawData>(kSaveKey);
    if (loaded.Loaded()) {
        mInstance = std::make_unique<JigsawData>(std::move(*loaded.value));
    } else {
        // A damaged record has been kept aside by the store; the player starts afresh rather
        // than losing the game to a crash.
        if (loaded.Damaged()) engine::Log::Error("The stored player record could not be read; starting a new one");
        mInstance = std::make_unique<JigsawData>(CreateNew());
    }
    return *mInstance;
}

bool JigsawData::SaveData() const { return engine::SaveStore::Save(kSaveKey, *this); }

void JigsawData::ResetInstance() { mInstance.reset(); }

void to_json(nlohmann::json& j, const JigsawData& v) {
    j = {
        {"LevelId", v.LevelId},
        {"MaxLevelId", v.MaxLevelId},
        {"CurIconId", v.CurIconId},
        {"LastIconId", v.LastIconId},
        {"StarCount", v.StarCount},
        {"GiftStar", v.GiftStar},
        {"CoinCount", v.CoinCount},
        {"TipProp", v.TipProp},
        {"StepProp", v.StepProp},
        {"HintProp", v.HintProp},
        {"RandomProp", v.RandomProp},
        {"SginNum", v.SginNum},
        {"CurRoleID", v.CurRoleID},
        {"PhotoType", v.PhotoType},
        {"LastPhotoType", v.LastPhotoType},
        {"RoleID1", v.RoleID1},
        {"RoleID2", v.RoleID2},
        {"RoleID3", v.RoleID3},
        {"RoleID4", v.RoleID4},
        {"PigCoin", v.PigCoin},
        {"IsView", v.IsView},
        {"IsGuide", v.IsGuide},
        {"IsProp", v.IsProp},
        {"isRandomPhoto", v.isRandomPhoto},
        {"SginDataTime", v.SginDataTime.ToIso()},
        {"GameInfo", v.GameInfo},
        {"RoleDatas", v.RoleDatas},
        {"AdRoleDatas", v.AdRoleDatas},
        {"SpecialDatas", v.SpecialDatas},
        {"RoleInfoDatas", v.RoleInfoDatas},
    };
}

void from_json(const nlohmann::json& j, JigsawData& v) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the player record is not a JSON object", &j);
    // A member a stored record lacks keeps the value a new record has.
    v = JigsawData::CreateNew();
    Read(j, "LevelId", v.LevelId);
    Read(j, "MaxLevelId", v.MaxLevelId);
    Read(j, "CurIconId", v.CurIconId);
    Read(j, "LastIconId", v.LastIconId);
    Read(j, "StarCount", v.StarCount);
    Read(j, "GiftStar", v.GiftStar);
    Read(j, "CoinCount", v.CoinCount);
    Read(j, "TipProp", v.TipProp);
    Read(j, "StepProp", v.StepProp);
    Read(j, "HintProp", v.HintProp);
    Read(j, "RandomProp", v.RandomProp);
    Read(j, "SginNum", v.SginNum);
    Read(j, "CurRoleID", v.CurRoleID);
    Read(j, "PhotoType", v.PhotoType);
    Read(j, "LastPhotoType", v.LastPhotoType);
    Read(j, "RoleID1", v.RoleID1);
    Read(j, "RoleID2", v.RoleID2);
    Read(j, "RoleID3", v.RoleID3);
    Read(j, "RoleID4", v.RoleID4);
    Read(j, "PigCoin", v.PigCoin);
    Read(j, "IsView", v.IsView);
    Read(j, "IsGuide", v.IsGuide);
    Read(j, "IsProp", v.IsProp);
    Read(j, "isRandomPhoto", v.isRandomPhoto);
    if (auto it = j.find("SginDataTime"); it != j.end()) {
        auto parsed = engine::DateTime::ParseIso(it->get<std::string>());
        if (!parsed) throw nlohmann::json::other_error::create(501, "SginDataTime is not a date-time", &j);
        v.SginDataTime = *parsed;
    }
    Read(j, "GameInfo", v.GameInfo);
    Read(j, "RoleDatas", v.RoleDatas);
    Read(j, "AdRoleDatas", v.AdRoleDatas);
    Read(j, "SpecialDatas", v.SpecialDatas);
    Read(j, "RoleInfoDatas", v.RoleInfoDatas);
}

}  // namespace game
