/*
 * Typed lookups in one JSON object. The readers fetch a member through Find, return quietly when
 * it is absent, and otherwise either hand the value over or let Reject word a line for the shared
 * repairs list. Object and Array return pointers into the caller's JSON, so nested readers can be
 * built on them. The reader keeps references to the JSON and the list, and both must outlive it.
 */
#include "game/Data/RecordReader.h"

#include <limits>

#include "engine/io/JsonText.h"

namespace game {

RecordReader::RecordReader(const nlohmann::json& object, std::string path, std::vector<std::string>& repairs)
    : object_(object), path_(std::move(path)), repairs_(repairs) {}

std::optional<int> RecordReader::Int32(const nlohmann::json& value) {
    // Tested first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range
    // check.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n <= std::uint64_t(std::numeric_limits<int>::max())) return int(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
    }
    return std::nullopt;
}

const nlohmann::json* RecordReader::Find(const char* name) const {
    // A member stored as JSON null is still found, so it is rejected as a wrong type rather than
    // treated as missing.
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

std::string RecordReader::PathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void RecordReader::Reject(const char* name, const nlohmann::json& stored, const char* wanted, const std::string& kept) {
    Note(PathOf(name) + " holds " + engine::DescribeJson(stored) + ", not " + wanted + "; it reads " + kept);
}

void RecordReader::Int(const char* name, int& field) {
    const nlohmann::json* stored = Find(name);
    if (!stored) return;
    // The field is untouched on failure, so its current value is what the repair line reports: 2.9
    // stored over 100 ends in "it reads 100".
    if (auto n = Int32(*stored)) field = *n;
    else Reject(name, *stored, "a 32-bit integer", std::to_string(field));
}

void RecordReader::Bool(const char* name, bool& field) {
    const nlohmann::json* stored = Find(name);
    if (!stored) return;
    if (stored->is_boolean()) field = stored->get<bool>();
    else Reject(name, *stored, "a boolean", field ? "true" : "false");
}

void RecordReader::Date(const char* name, engine::DateTime& field) {
    const nlohmann::json* stored = Find(name);
    if (!stored) return;
    std::optional<engine::DateTime> parsed;
    // A value that is not a string and a string that does not parse both leave parsed empty and
    // share one rejection.
    if (stored->is_string()) parsed = engine::DateTime::ParseIso(stored->get<std::string>());
    if (parsed) field = *parsed;
    else Reject(name, *stored, "a date-time", field.ToIso());
}

const nlohmann::json* RecordReader::Object(const char* name) {
    const nlohmann::json* stored = Find(name);
    if (!stored || stored->is_object()) return stored;
    Reject(name, *stored, "an object", "as in a new record");
    return nullptr;
}

const nlohmann::json* RecordReader::Array(const char* name) {
    const nlohmann::json* stored = Find(name);
    if (!stored || stored->is_array()) return stored;
    Reject(name, *stored, "a list", "as in a new record");
    return nullptr;
}

}  // namespace game
