#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/JsonText.h"
#include "engine/io/LoadResult.h"

namespace engine {

class Database;

// Whole records by key, as JSON text in the engine's database. Each record type maps itself with
// its own to_json/from_json, with member names exactly as they are stored. A stored value that
// does not parse or does not map is reported as damaged and its text is kept aside; Load never
// writes over it.
class SaveStore {
public:
    static bool Exists(std::string_view key);
    template <class T>
    static LoadResult<T> Load(std::string_view key);
    // True once the value is durably on disk.
    template <class T>
    static bool Save(std::string_view key, const T& value);

    static LoadResult<std::string> LoadText(std::string_view key);
    static bool SaveText(std::string_view key, std::string_view text);
    // Keeps a stored text that could not be read as it was, beside the store's records, once.
    static void KeepDamaged(std::string_view key, const std::string& text, const std::string& why);

private:
    static Database& Store();
    static void ReportUnsaved(std::string_view key, const std::string& why);
};

template <class T>
LoadResult<T> SaveStore::Load(std::string_view key) {
    LoadResult<std::string> text = LoadText(key);
    LoadResult<T> result;
    result.status = text.status;
    result.error = std::move(text.error);
    if (!text.Loaded()) return result;
    try {
        result.value.emplace(ParseJson(*text.value).template get<T>());
    } catch (const std::exception& e) {
        result.status = LoadStatus::Damaged;
        result.error = e.what();
        KeepDamaged(key, *text.value, result.error);
    }
    return result;
}

template <class T>
bool SaveStore::Save(std::string_view key, const T& value) {
    std::string text;
    try {
        text = nlohmann::json(value).dump();
    } catch (const std::exception& e) {
        ReportUnsaved(key, e.what());
        return false;
    }
    return SaveText(key, text);
}

}  // namespace engine
