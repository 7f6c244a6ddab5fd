/*
 * Passes whole text records between callers and the current engine's Database service. LoadText
 * turns the three outcomes of a database read into a LoadResult, which Load then parses; Save
 * makes its text first and ends in SaveText.
 */
#include "engine/io/SaveStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Database.h"

namespace engine {

Database& SaveStore::Store() { return Engine::Current().GetService<Database>(); }

bool SaveStore::Exists(std::string_view key) { return Store().HasRecord(key); }

LoadResult<std::string> SaveStore::LoadText(std::string_view key) {
    Database::Read read = Store().ReadRecord(key);
    LoadResult<std::string> result;
    switch (read.status) {
    // The result already starts as Missing, without a value.
    case Database::ReadStatus::Missing: break;
    case Database::ReadStatus::Found:
        result.status = LoadStatus::Loaded;
        result.value = std::move(read.text);
        break;
    case Database::ReadStatus::Failed:
        // Nothing to keep aside, but the caller must not take this for a first run.
        result.status = LoadStatus::Damaged;
        result.error = std::move(read.error);
        break;
    }
    return result;
}

bool SaveStore::SaveText(std::string_view key, std::string_view text) { return Store().WriteRecord(key, text); }

void SaveStore::KeepDamaged(std::string_view key, const std::string& text, const std::string& why) {
    Store().KeepDamaged(key, text, why);
}

// Save comes here when a value cannot be turned into JSON; nothing has been written by then, so
// the stored record stays as it was.
void SaveStore::ReportUnsaved(std::string_view key, const std::string& why) {
    Log::Error("save store: cannot save \"" + std::string(key) + "\": " + why);
}

}  // namespace engine
