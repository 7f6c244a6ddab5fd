#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects any JSON text from outside may have, the outermost
// counting 1. The game's own files stay well within it (a prefab nests some 20 deep); the code that
// walks a document (dump, copies, the prefab builder) recurses once a level, and a limit keeps
// that recursion far from the end of the stack whatever a file or a server sends.
inline constexpr int kMaxJsonDepth = 64;

struct JsonLimits {
    int maxDepth = kMaxJsonDepth;
    // A number beyond a double (1e400) reads as the largest double of its sign instead of making
    // the whole text unreadable: for a reader that repairs a bad member on its own.
    bool saturateHugeNumbers = false;
};

// A text refused for nesting deeper than its limit allows; byte is where the limit was passed.
class JsonTooDeep : public nlohmann::json::parse_error {
public:
    JsonTooDeep(std::size_t byte, int maxDepth);
};

// The text checked against the limits in one pass over its bytes, for the parser: text itself,
// or a copy in replaced with the huge numbers saturated. Throws JsonTooDeep.
std::string_view CheckJsonText(std::string_view text, const JsonLimits& limits, std::string& replaced);

// A JSON text from a file, a server or the save store, checked before the parser builds anything
// (Json may be nlohmann::ordered_json). Throws JsonTooDeep, nlohmann::json::parse_error on
// malformed text and nlohmann::json::out_of_range on a number beyond a double (unless saturated).
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text, const JsonLimits& limits = {}) {
    std::string replaced;
    return Json::parse(CheckJsonText(text, limits, replaced));
}

// A value as a log line may show it: its compact JSON text when that is at most maxChars long,
// else the first maxChars characters and "...". The work is bounded by maxChars, however large
// or deep the value is.
std::string DescribeJson(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace engine
