// The ad configuration document, as the content server may send it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/io/JsonText.h"
#include "game/Data/JigsawClass.h"
#include "game/Data/JigsawDynamicData.h"

namespace {
// A member the document does not hold reads as 0; one it holds reads as exactly that integer.
bool ReadsAs(const nlohmann::json& document, const char* name, int value) {
    auto it = document.find(name);
    if (it == document.end()) return value == 0;
    return it->is_number_integer() && *it == value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::JigsawADInfo info;
    try {
        info = game::ReadAdConfig(text);
    } catch (const nlohmann::json::exception&) {
        return 0;  // refused whole: the previous configuration stays
    }
    const nlohmann::json document = engine::ParseJson(text);
    fuzz::Require(ReadsAs(document, "JigsawAd", info.JigsawAd), "JigsawAd is the document's integer");
    fuzz::Require(ReadsAs(document, "JigsawTimer", info.JigsawTimer), "JigsawTimer is the document's integer");
    fuzz::Require(ReadsAs(document, "JigsawPercent", info.JigsawPercent), "JigsawPercent is the document's integer");
    fuzz::Require(nlohmann::json(info).get<game::JigsawADInfo>() == info, "the stored copy reads back the same");
    fuzz::Require(game::JigsawDynamicData::InterAdWait(info.JigsawTimer) >= 0, "the interstitial wait is never negative");
    return 0;
}
