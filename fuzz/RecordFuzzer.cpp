// The stored player record: any text the save store may hand back.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/io/JsonText.h"
#include "game/Data/JigsawData.h"

namespace {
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> repairs;
    game::JigsawData record;
    try {
        record = game::JigsawData::FromText(text, repairs);
    } catch (const nlohmann::json::type_error&) {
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

    // What a load made of it is saved and loaded again as itself, with nothing left to repair.
    std::vector<std::string> again;
    auto saved = nlohmann::json::parse(nlohmann::json(record).dump());
    fuzz::Require(game::JigsawData::FromStored(saved, again) == record, "a saved record loads back unchanged");
    fuzz::Require(again.empty(), "a saved record needs no repair");
    return 0;
}
