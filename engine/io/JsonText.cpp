#include "engine/io/JsonText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace engine {

using nlohmann::json;

namespace {
constexpr std::string_view kLargestDouble = "1.7976931348623157e308";

bool InNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether the parser finds a number too large for a double. It converts as the parser does, with
// the locale's decimal point.
bool BeyondDouble(std::string_view number) {
    // Without an exponent, 308 digits stay below the largest double.
    if (number.find_first_of("eE") == std::string_view::npos && number.size() < 309) return false;
    std::string copy(number);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : copy)
        if (c == '.') c = point;
    return std::isinf(std::strtod(copy.c_str(), nullptr));
}

void AppendShort(const json& value, std::string& out, std::size_t limit);

void AppendString(const std::string& s, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    // Only as much as can still show; a character cut in two becomes a replacement mark.
    out += json(s.substr(0, limit - out.size() + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
}

template <class Each>
void AppendContainer(const json& value, std::string& out, std::size_t limit, char open, char close, Each each) {
    out += open;
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) out += ',';
        first = false;
        each(it);
    }
    out += close;
}

// Appends the compact JSON text of value until out is longer than limit. Each level adds a
// character before it goes deeper, so the recursion is never deeper than limit.
void AppendShort(const json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    if (value.is_object()) {
        AppendContainer(value, out, limit, '{', '}', [&](json::const_iterator it) {
            AppendString(it.key(), out, limit);
            out += ':';
            AppendShort(*it, out, limit);
        });
    } else if (value.is_array()) {
        AppendContainer(value, out, limit, '[', ']', [&](json::const_iterator it) { AppendShort(*it, out, limit); });
    } else if (value.is_string()) {
        AppendString(value.get_ref<const std::string&>(), out, limit);
    } else {
        out += value.dump();  // a number, true, false or null: a few characters
    }
}
}  // namespace

JsonTooDeep::JsonTooDeep(std::size_t byte, int maxDepth)
    : parse_error(parse_error::create(101, byte + 1, "nested deeper than " + std::to_string(maxDepth) + " levels", nullptr)) {}

// One pass over the bytes, outside strings: throws once the text opens more arrays and objects
// than the limit, and replaces each number beyond a double when the limits ask for it.
std::string_view CheckJsonText(std::string_view text, const JsonLimits& limits, std::string& replaced) {
    int depth = 0;
    bool anyReplaced = false;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth) throw JsonTooDeep(i, limits.maxDepth);
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (limits.saturateHugeNumbers && (c == '-' || (c >= '0' && c <= '9'))) {
            std::size_t end = i;
            while (end < text.size() && InNumber(text[end])) ++end;
            if (BeyondDouble(text.substr(i, end - i))) {
                replaced.append(text.substr(copied, i - copied));
                if (c == '-') replaced += '-';
                replaced.append(kLargestDouble);
                copied = end;
                anyReplaced = true;
            }
            i = end - 1;
        }
    }
    if (!anyReplaced) return text;
    replaced.append(text.substr(copied));
    return replaced;
}

std::string DescribeJson(const json& value, std::size_t maxChars) {
    std::string out;
    AppendShort(value, out, maxChars);
    if (out.size() <= maxChars) return out;
    std::size_t cut = maxChars;
    // Not inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out + "...";
}

}  // namespace engine
