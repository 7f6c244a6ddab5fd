/*
 * Reads and replaces the JSON text stored under the key JigsawData in a data folder's jigsaw.db.
 * Each call opens and closes its own connection, and neither creates the database: without the
 * file, reading gives null json and writing gives false.
 */
#include "StoredRecord.h"

#include <sqlite3.h>

#include <string>

nlohmann::json StoredRecord(const std::filesystem::path& dataDir) {
    sqlite3* db = nullptr;
    nlohmann::json record;
    if (sqlite3_open_v2((dataDir / "jigsaw.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        // Text that is not valid JSON gives a discarded value instead of an exception.
        if (sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = 'JigsawData'", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW)
            record = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), nullptr, false);
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return record;
}

// Only an existing row is changed: with no JigsawData row the UPDATE succeeds but changes 0 rows,
// so the result is false.
bool StoreRecord(const std::filesystem::path& dataDir, const nlohmann::json& record) {
    sqlite3* db = nullptr;
    bool stored = false;
    if (sqlite3_open_v2((dataDir / "jigsaw.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* write = nullptr;
        const std::string text = record.dump();
        if (sqlite3_prepare_v2(db, "UPDATE records SET value = ? WHERE key = 'JigsawData'", -1, &write, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(write, 1, text.c_str(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(write) == SQLITE_DONE)
            stored = sqlite3_changes(db) == 1;
        sqlite3_finalize(write);
    }
    sqlite3_close(db);
    return stored;
}
