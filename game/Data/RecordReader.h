#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace game {

// Reads one object of a stored record member by member, so that one bad member costs only
// itself. A member of the wrong type, or a number that is not a 32-bit integer, leaves its field
// as it was (the caller's new-record value) and adds a line to repairs; a missing member leaves
// it quietly, since older records lack newer members.
class RecordReader {
public:
    // path names the object in repairs ("" for the record itself, "GameInfo", "RoleDatas[3]").
    RecordReader(const nlohmann::json& object, std::string path, std::vector<std::string>& repairs);

    // The value when it is a JSON integer within int; floats (2.9, 1e30) never count.
    static std::optional<int> Int32(const nlohmann::json& value);

    void Int(const char* name, int& field);
    void Bool(const char* name, bool& field);
    // An ISO 8601 date-time string.
    void Date(const char* name, engine::DateTime& field);
    // The member when it is an object or an array; null when it is missing or of another type.
    const nlohmann::json* Object(const char* name);
    const nlohmann::json* Array(const char* name);

    // "RoleDatas[3].Unlocked" for a member of this object.
    std::string PathOf(std::string_view name) const;
    void Note(std::string repair) { repairs_.push_back(std::move(repair)); }
    std::vector<std::string>& Repairs() { return repairs_; }

private:
    const nlohmann::json* Find(const char* name) const;
    // "RoleDatas[3].Unlocked holds 1, not a boolean; it reads false"
    void Reject(const char* name, const nlohmann::json& stored, const char* wanted, const std::string& kept);

    const nlohmann::json& object_;
    std::string path_;
    std::vector<std::string>& repairs_;
};

}  // namespace game
