// The stored player record: any text the save store may hand back.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Engine.h"
#include "engine/io/JsonText.h"
#include "game/Data/JigsawData.h"

namespace {
// Each RoleID must equal its position, which rules out gaps, duplicates and reordering. The size
// is compared first, so the loop stays inside the list.
template <class List>
bool NumberedByPosition(const List& list, std::size_t size) {
    if (list.size() != size) return false;
    for (std::size_t n = 0; n < size; ++n)
        if (list[n].RoleID != int(n)) return false;
    return true;
}

bool OfKind(const std::vector<game::RoleData>& list, int kind) {
    for (const auto& entry : list)
        if (entry.PhotoType != kind) return false;
    return true;
}

// For size 200, 199 passes while 200 and -1 fail; with size 0 nothing passes.
bool Within(int n, std::size_t size) { return n >= 0 && std::size_t(n) < size; }

// Run after the list checks, so RoleInfoDatas is known to hold characters 0 and 1.
bool Indexes(game::JigsawData& record) {
    if (record.CurRoleID < 0 || record.CurRoleID > 2) return false;
    for (const auto& character : record.RoleInfoDatas) {
        // The current character's part stops at 9, the other's at 10. CurRoleID 2 matches neither
        // character, so both may then reach 10.
        const int most = character.RoleID == record.CurRoleID ? 9 : 10;
        if (character.CurPart < 0 || character.CurPart > most) return false;
    }
    // The icon's limit depends on the record's own PhotoType.
    return Within(record.CurIconId, record.Catalogue(record.PhotoType).size()) && Within(record.RoleID1, 200) &&
           Within(record.RoleID2, 200) && Within(record.RoleID3, 100) && Within(record.RoleID4, 100);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An offer outside its catalogue is drawn anew with the engine's random numbers.
    static engine::Engine engine{engine::Engine::Options{.workerThreads = 1, .seed = 1}};
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> repairs;
    game::JigsawData record;
    try {
        // Repairs made here are allowed and not inspected; the checks below judge the result.
        record = game::JigsawData::FromText(text, repairs);
    } catch (const nlohmann::json::type_error&) {
        // type_error derives from the exception caught below, so it has to be caught first.
        // Parsing again under the same limits shows whether the refusal was due.
        fuzz::Require(!engine::ParseJson(text, game::JigsawData::kTextLimits).is_object(),
                      "only a record that is not an object is refused whole");
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;  // not JSON, or nested too deep: set aside whole
    }
    fuzz::Require(NumberedByPosition(record.RoleDatas, 200) && OfKind(record.RoleDatas, 0), "RoleDatas is whole");
    fuzz::Require(NumberedByPosition(record.AdRoleDatas, 100) && OfKind(record.AdRoleDatas, 1), "AdRoleDatas is whole");
    fuzz::Require(NumberedByPosition(record.SpecialDatas, 30) && OfKind(record.SpecialDatas, 2), "SpecialDatas is whole");
    fuzz::Require(NumberedByPosition(record.RoleInfoDatas, 2), "RoleInfoDatas is whole");
    fuzz::Require(Indexes(record), "every number that indexes something is within what it indexes");

    // What a load made of it is saved and loaded again as itself, with nothing left to repair.
    std::vector<std::string> again;
    // Going through dumped text makes the comparison cover what serialising does to the values,
    // not just the conversion to JSON.
    auto saved = nlohmann::json::parse(nlohmann::json(record).dump());
    fuzz::Require(game::JigsawData::FromStored(saved, again) == record, "a saved record loads back unchanged");
    // A list of its own, so repairs from the first load don't count.
    fuzz::Require(again.empty(), "a saved record needs no repair");
    return 0;
}
