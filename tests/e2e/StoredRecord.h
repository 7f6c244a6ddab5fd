#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

// The player record as the game left it in its store, read straight from the database file in
// dataDir; null when there is none.
nlohmann::json StoredRecord(const std::filesystem::path& dataDir);

// Puts record in the store of dataDir in place of the one there; false when there is none to replace.
bool StoreRecord(const std::filesystem::path& dataDir, const nlohmann::json& record);
