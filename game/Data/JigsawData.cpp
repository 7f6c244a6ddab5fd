#include "game/Data/JigsawData.h"

#include <algorithm>

#include "engine/core/IntMath.h"
#include "engine/core/Log.h"
#include "engine/io/SaveStore.h"
#include "game/Data/GameState.h"
#include "game/Data/RecordReader.h"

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

// Brings a stored list back to the shape the game indexes: exactly as many entries as a new
// record has, entry n numbered n. Stored entries are matched by their number, so their flags
// survive a reordering; an entry that is not an object, a number outside the list or a second
// entry of the same number is dropped, and a number no entry has is added new.
template <class T, class ReadEntry>
void ReadNumberedList(RecordReader& record, const char* name, std::vector<T>& list, ReadEntry readEntry) {
    const nlohmann::json* stored = record.Array(name);
    if (!stored) return;
    std::vector<T> fresh = list;
    std::vector<bool> found(fresh.size());
    std::vector<std::string>& repairs = record.Repairs();
    int dropped = 0;
    for (std::size_t i = 0; i < stored->size(); ++i) {
        const nlohmann::json& e = (*stored)[i];
        if (!e.is_object()) {
            ++dropped;
            continue;
        }
        // An entry without a number is taken to be at its own place.
        int number = i < fresh.size() ? int(i) : -1;
        RecordReader reader(e, record.PathOf(name) + "[" + std::to_string(i) + "]", repairs);
        reader.Int("RoleID", number);
        if (number < 0 || std::size_t(number) >= fresh.size() || found[std::size_t(number)]) {
            ++dropped;
            continue;
        }
        readEntry(reader, fresh[std::size_t(number)]);
        found[std::size_t(number)] = true;
    }
    auto added = std::count(found.begin(), found.end(), false);
    if (dropped > 0 || added > 0)
        record.Note(record.PathOf(name) + " had " + std::to_string(stored->size()) + " entries: " +
                    std::to_string(dropped) + " dropped (not an entry, numbered outside 0-" +
                    std::to_string(fresh.size() - 1) + " or repeated), " + std::to_string(added) + " added new");
    list = std::move(fresh);
}

void ReadPhoto(RecordReader& entry, RoleData& photo) {
    entry.Int("Index", photo.Index);
    entry.Bool("Unlocked", photo.Unlocked);
    entry.Bool("Unfavorite", photo.Unfavorite);
    // The kind follows from the list the entry is in.
    int kind = photo.PhotoType;
    entry.Int("PhotoType", kind);
    if (kind != photo.PhotoType)
        entry.Note(entry.PathOf("PhotoType") + " holds " + std::to_string(kind) + ", not its list's kind; it reads " +
                   std::to_string(photo.PhotoType));
}

void ReadCharacter(RecordReader& entry, RoleInfoData& character) {
    entry.Int("CurPart", character.CurPart);
    entry.Bool("Unlocked", character.Unlocked);
    entry.Bool("AllUnlocked", character.AllUnlocked);
}

// A number that indexes something, outside first-last, reads as the end of the range it passed.
void KeepWithin(std::vector<std::string>& repairs, const std::string& path, int& field, int first, int last,
                const std::string& range = "") {
    if (field >= first && field <= last) return;
    const int repaired = std::clamp(field, first, last);
    repairs.push_back(path + " holds " + std::to_string(field) + ", outside " + std::to_string(first) + "-" +
                      std::to_string(last) + range + "; it reads " + std::to_string(repaired));
    field = repaired;
}

// An offer outside its catalogue would make a board that never gets a photo: it is drawn anew.
void RedrawOutside(std::vector<std::string>& repairs, const char* name, int& offer, const std::vector<RoleData>& catalogue,
                   const char* listName) {
    if (offer >= 0 && std::size_t(offer) < catalogue.size()) return;
    const int drawn = DrawPhoto(LockedEntries(catalogue), catalogue);
    repairs.push_back(std::string(name) + " holds " + std::to_string(offer) + ", not a number of " + listName + " (0-" +
                      std::to_string(catalogue.size() - 1) + "); it reads " + std::to_string(drawn) + ", drawn anew");
    offer = drawn;
}

// The numbers that index something, once the lists they index are whole.
void RepairIndexes(JigsawData& v, std::vector<std::string>& repairs) {
    KeepWithin(repairs, "CurRoleID", v.CurRoleID, 0, int(v.RoleInfoDatas.size()));
    for (std::size_t n = 0; n < v.RoleInfoDatas.size(); ++n) {
        RoleInfoData& character = v.RoleInfoDatas[n];
        // A pick on the character being unlocked with all its parts unlocked would unlock nothing
        // and never offer the panel's close button.
        const bool unlocking = character.RoleID == v.CurRoleID;
        KeepWithin(repairs, "RoleInfoDatas[" + std::to_string(n) + "].CurPart", character.CurPart, 0,
                   unlocking ? RoleInfoData::kPartCount - 1 : RoleInfoData::kPartCount,
                   unlocking ? " for the character being unlocked" : "");
    }
    KeepWithin(repairs, "CurIconId", v.CurIconId, 0, int(v.Catalogue(v.PhotoType).size()) - 1);
    RedrawOutside(repairs, "RoleID1", v.RoleID1, v.RoleDatas, "RoleDatas");
    RedrawOutside(repairs, "RoleID2", v.RoleID2, v.RoleDatas, "RoleDatas");
    RedrawOutside(repairs, "RoleID3", v.RoleID3, v.AdRoleDatas, "AdRoleDatas");
    RedrawOutside(repairs, "RoleID4", v.RoleID4, v.AdRoleDatas, "AdRoleDatas");
}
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

void JigsawData::AddTo(int& counter, int amount) { counter = engine::SaturatingAdd(counter, amount); }

JigsawData& JigsawData::Instance() { return GameState::Current().Record(); }

JigsawData JigsawData::Load() {
    auto text = engine::SaveStore::LoadText(kSaveKey);
    if (text.Missing()) return CreateNew();
    if (text.Loaded()) {
        std::vector<std::string> repairs;
        try {
            JigsawData data = FromText(*text.value, repairs);
            for (const std::string& repair : repairs) engine::Log::Warning("player record: " + repair);
            // The text as it was stays on record beside the repaired one.
            if (!repairs.empty())
                engine::SaveStore::KeepDamaged(kSaveKey, *text.value, std::to_string(repairs.size()) + " members repaired");
            return data;
        } catch (const std::exception& e) {
            engine::SaveStore::KeepDamaged(kSaveKey, *text.value, e.what());
        }
    }
    // Nothing of the record could be read; the player starts afresh rather than losing the game to
    // a crash, and the store has kept what it found.
    engine::Log::Error("The stored player record could not be read; starting a new one");
    return CreateNew();
}

bool JigsawData::SaveData() const { return engine::SaveStore::Save(kSaveKey, *this); }

void JigsawData::ResetInstance() { GameState::Current().ForgetRecord(); }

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

JigsawData JigsawData::FromStored(const nlohmann::json& j, std::vector<std::string>& repairs) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the player record is not a JSON object", &j);
    JigsawData v = CreateNew();
    RecordReader r(j, "", repairs);
    r.Int("LevelId", v.LevelId);
    r.Int("MaxLevelId", v.MaxLevelId);
    r.Int("CurIconId", v.CurIconId);
    r.Int("LastIconId", v.LastIconId);
    r.Int("StarCount", v.StarCount);
    r.Int("GiftStar", v.GiftStar);
    r.Int("CoinCount", v.CoinCount);
    r.Int("TipProp", v.TipProp);
    r.Int("StepProp", v.StepProp);
    r.Int("HintProp", v.HintProp);
    r.Int("RandomProp", v.RandomProp);
    r.Int("SginNum", v.SginNum);
    r.Int("CurRoleID", v.CurRoleID);
    r.Int("PhotoType", v.PhotoType);
    r.Int("LastPhotoType", v.LastPhotoType);
    r.Int("RoleID1", v.RoleID1);
    r.Int("RoleID2", v.RoleID2);
    r.Int("RoleID3", v.RoleID3);
    r.Int("RoleID4", v.RoleID4);
    r.Int("PigCoin", v.PigCoin);
    r.Bool("IsView", v.IsView);
    r.Bool("IsGuide", v.IsGuide);
    r.Bool("IsProp", v.IsProp);
    r.Bool("isRandomPhoto", v.isRandomPhoto);
    r.Date("SginDataTime", v.SginDataTime);
    if (const nlohmann::json* info = r.Object("GameInfo")) {
        RecordReader g(*info, "GameInfo", repairs);
        g.Int("JigsawAd", v.GameInfo.JigsawAd);
        g.Int("JigsawTimer", v.GameInfo.JigsawTimer);
        g.Int("JigsawPercent", v.GameInfo.JigsawPercent);
    }
    ReadNumberedList(r, "RoleDatas", v.RoleDatas, ReadPhoto);
    ReadNumberedList(r, "AdRoleDatas", v.AdRoleDatas, ReadPhoto);
    ReadNumberedList(r, "SpecialDatas", v.SpecialDatas, ReadPhoto);
    ReadNumberedList(r, "RoleInfoDatas", v.RoleInfoDatas, ReadCharacter);
    RepairIndexes(v, repairs);
    return v;
}

JigsawData JigsawData::FromText(std::string_view text, std::vector<std::string>& repairs) {
    return FromStored(engine::ParseJson(text, kTextLimits), repairs);
}

void from_json(const nlohmann::json& j, JigsawData& v) {
    // The repairs are logged where the live record is loaded; a plain read only applies them.
    std::vector<std::string> repairs;
    v = JigsawData::FromStored(j, repairs);
}

}  // namespace game
