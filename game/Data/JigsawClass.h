#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace game {

// The remote ad configuration, as fetched from the content server and kept in the player record.
struct JigsawADInfo {
    int JigsawAd = 0;
    int JigsawTimer = 0;
    int JigsawPercent = 0;

    bool operator==(const JigsawADInfo&) const = default;
};

// One photo of the catalogue. Its position in its list equals its RoleID.
struct RoleData {
    int RoleID = 0;
    int Index = 0;
    int PhotoType = 0;
    bool Unlocked = false;
    bool Unfavorite = false;

    bool operator==(const RoleData&) const = default;
};

// The entries of a catalogue not yet won, in catalogue order.
std::vector<const RoleData*> LockedEntries(const std::vector<RoleData>& catalogue);
// A photo number to offer: any of the locked entries, or any entry of the catalogue once all are
// won; never an index into an empty list.
int DrawPhoto(const std::vector<const RoleData*>& locked, const std::vector<RoleData>& catalogue);

// Progress of one animated character.
struct RoleInfoData {
    // A character has ten parts; CurPart counts those unlocked, from 0 to all of them.
    static constexpr int kPartCount = 10;

    int RoleID = 0;
    int CurPart = 0;
    bool Unlocked = false;
    bool AllUnlocked = false;

    bool operator==(const RoleInfoData&) const = default;
};

// The ad configuration as the content server sends it: members missing from a document read as 0,
// members of other names are ignored, and a member that is not a 32-bit integer rejects the whole
// document (nlohmann::json::type_error).
void to_json(nlohmann::json& j, const JigsawADInfo& v);
void from_json(const nlohmann::json& j, JigsawADInfo& v);
// The configuration document's text, within the engine's JSON limits; throws
// nlohmann::json::exception when it is not JSON, nests too deep or is refused as above.
JigsawADInfo ReadAdConfig(std::string_view text);
// The catalogue and character entries as stored in the player record (JigsawData reads them back).
void to_json(nlohmann::json& j, const RoleData& v);
void to_json(nlohmann::json& j, const RoleInfoData& v);

}  // namespace game
