#include "StoredRecord.h"

#include <sqlite3.h>

nlohmann::json StoredRecord(const std::filesystem::path& dataDir) {
    sqlite3* db = nullptr;
    nlohmann::json record;
    if (sqlite3_open_v2((dataDir / "jigsaw.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = 'JigsawData'", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW)
            record = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), nullptr, false);
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return record;
}
