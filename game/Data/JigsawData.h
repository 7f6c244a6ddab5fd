#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/io/JsonText.h"
#include "game/Data/JigsawClass.h"

namespace game {

// The player record: all progress of the one player, stored whole under "JigsawData". Every part
// of the game reads the one live instance (the running game's state keeps it); the balances on
// screen change through that state, which tells who shows them. It is written only at the save
// points (quit, pause, focus lost, leaving a scene, the exit dialog).
class JigsawData {
public:
    static constexpr const char* kSaveKey = "JigsawData";

    int LevelId = 0;
    int MaxLevelId = 1;
    int CurIconId = 0;
    int LastIconId = 0;
    int StarCount = 0;
    int GiftStar = 0;
    int CoinCount = 100;
    int TipProp = 1;
    int StepProp = 1;
    int HintProp = 1;
    int RandomProp = 1;
    int SginNum = 0;
    int CurRoleID = 0;
    int PhotoType = 0;
    int LastPhotoType = 0;
    int RoleID1 = 0;
    int RoleID2 = 0;
    int RoleID3 = 0;
    int RoleID4 = 0;
    int PigCoin = 0;
    bool IsView = false;
    bool IsGuide = false;
    bool IsProp = false;
    bool isRandomPhoto = false;
    engine::DateTime SginDataTime = engine::DateTime::MinValue();
    JigsawADInfo GameInfo;
    std::vector<RoleData> RoleDatas;
    std::vector<RoleData> AdRoleDatas;
    std::vector<RoleData> SpecialDatas;
    std::vector<RoleInfoData> RoleInfoDatas;

    // The live record of the running game: loaded from the save store on first use, or created
    // with its catalogue.
    static JigsawData& Instance();
    // The stored record, repaired where it must be, or a new one.
    static JigsawData Load();
    // Writes the whole record to the save store; false when it did not reach it.
    bool SaveData() const;

    // A record as a first start makes it, catalogue and characters included.
    static JigsawData CreateNew();
    // How the stored text is parsed: a number beyond a double is one bad member, not a bad text.
    static constexpr engine::JsonLimits kTextLimits{.saturateHugeNumbers = true};

    // A stored record read member by member: a member that is missing, of the wrong type or not a
    // 32-bit integer keeps its new-record value, and the catalogue and character lists come back
    // at their full length with entry n numbered n. Numbers that index something come back within
    // what they index: CurRoleID within the characters (0-2), CurPart within 0-10 (0-9 for the
    // character being unlocked, which has a part left), CurIconId within its catalogue, and an
    // offer outside its catalogue is drawn anew (with the engine's random numbers). Each repair is
    // described in repairs. Throws nlohmann::json::type_error when j is not an object.
    static JigsawData FromStored(const nlohmann::json& j, std::vector<std::string>& repairs);
    // The stored text parsed within kTextLimits and read as above. Throws nlohmann::json::exception
    // when it is not JSON, nests deeper than the engine's limit or is not an object.
    static JigsawData FromText(std::string_view text, std::vector<std::string>& repairs);
    // The catalogue list of a photo kind (0, 1 or 2; any other kind reads as 0).
    std::vector<RoleData>& Catalogue(int photoType);
    // Raises a counter of the record (coins, piggy coins, props) by a positive amount; it stops at
    // the largest 32-bit value instead of wrapping round to a negative one.
    static void AddTo(int& counter, int amount);

    bool operator==(const JigsawData&) const = default;

    // Forgets the live record: the next use loads it from the store again.
    static void ResetInstance();
};

void to_json(nlohmann::json& j, const JigsawData& v);
void from_json(const nlohmann::json& j, JigsawData& v);

}  // namespace game
