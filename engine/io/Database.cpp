#include "engine/io/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

// When the store was found damaged, in the device's real UTC time: a record for whoever looks into
// the files later, not a date the game sees, so the engine's settable clock is not asked.
std::string UtcStamp(const char* format) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

bool IsDamagedFile(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

}  // namespace

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Database::Database(Engine&) : Database(Files::Join(Files::DataPath(), kFileName)) {}

Database::Database(const std::string& file) : path_(file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) Files::CreateFolder(folder.string());
    if (Open()) return;
    Log::Error("save store " + path_ + " could not be opened; progress will not be kept");
}

Database::~Database() = default;

void Database::DropStatements() {
    for (SqlStatement* s : {&hasRecord_, &readRecord_, &writeRecord_, &hasDamaged_, &keepDamaged_, &damagedTexts_,
                            &readPref_, &writePref_, &begin_, &commit_, &rollback_})
        *s = SqlStatement();
}

bool Database::Open() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            Log::Error("save store " + path_ + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
            db_.reset();
            return false;
        }
        sqlite3_extended_result_codes(raw, 0);
        sqlite3_busy_timeout(raw, 5000);
        if (Configure()) return true;
        int error = sqlite3_errcode(raw);
        std::string message = sqlite3_errmsg(raw);
        DropStatements();
        db_.reset();
        if (!IsDamagedFile(error) || attempt > 0) {
            Log::Error("save store " + path_ + ": " + message);
            return false;
        }
        MoveAside(message);
    }
    return false;
}

bool Database::Configure() {
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
              "CREATE TABLE IF NOT EXISTS damaged(key TEXT NOT NULL, text TEXT NOT NULL, found_at TEXT NOT NULL);"))
        return false;
    sqlite3* db = db_.get();
    hasRecord_ = SqlStatement(db, "SELECT 1 FROM records WHERE key = ?1");
    readRecord_ = SqlStatement(db, "SELECT value FROM records WHERE key = ?1");
    writeRecord_ = SqlStatement(db,
                                "INSERT INTO records(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    hasDamaged_ = SqlStatement(db, "SELECT 1 FROM damaged WHERE key = ?1 AND text = ?2");
    keepDamaged_ = SqlStatement(db, "INSERT INTO damaged(key, text, found_at) VALUES(?1, ?2, ?3)");
    damagedTexts_ = SqlStatement(db, "SELECT text, found_at FROM damaged WHERE key = ?1 ORDER BY rowid");
    readPref_ = SqlStatement(db, "SELECT value FROM prefs WHERE key = ?1");
    writePref_ = SqlStatement(db,
                              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    begin_ = SqlStatement(db, "BEGIN IMMEDIATE");
    commit_ = SqlStatement(db, "COMMIT");
    rollback_ = SqlStatement(db, "ROLLBACK");
    for (SqlStatement* s : {&hasRecord_, &readRecord_, &writeRecord_, &hasDamaged_, &keepDamaged_, &damagedTexts_,
                            &readPref_, &writePref_, &begin_, &commit_, &rollback_})
        if (!s->Valid()) return false;
    return true;
}

// A file SQLite cannot read is renamed, never deleted, and a new store starts in its place.
void Database::MoveAside(const std::string& reason) {
    std::string aside = path_ + ".damaged-" + UtcStamp("%Y%m%dT%H%M%SZ");
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
    }
    if (ec)
        Log::Error("save store " + path_ + " is damaged (" + reason + ") and could not be moved aside: " + ec.message());
    else
        Log::Error("save store " + path_ + " is damaged (" + reason + "); kept it as " + aside + " and started a new one");
}

bool Database::Exec(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

bool Database::Check(SqlStatement& statement, std::string_view what, std::string_view key) {
    if (!statement.Failed()) return true;
    Log::Error("save store: cannot " + std::string(what) + " \"" + std::string(key) + "\": " + statement.Error());
    return false;
}

bool Database::HasRecord(std::string_view key) {
    if (!db_) return false;
    bool found = hasRecord_.Bind(1, key).QueryInt().has_value();
    Check(hasRecord_, "look up", key);
    return found;
}

Database::Read Database::ReadRecord(std::string_view key) {
    Read read;
    if (!db_) {
        read.status = ReadStatus::Failed;
        read.error = "the store is not open";
        return read;
    }
    auto text = readRecord_.Bind(1, key).QueryText();
    if (!Check(readRecord_, "read", key)) {
        read.status = ReadStatus::Failed;
        read.error = readRecord_.Error();
    } else if (text) {
        read.status = ReadStatus::Found;
        read.text = std::move(*text);
    }
    return read;
}

bool Database::WriteRecord(std::string_view key, std::string_view text) {
    if (!db_) return false;
    bool began = begin_.Run();
    bool ok = began;
    // What this connection wrote itself needs no second look.
    std::string name(key);
    if (ok && !written_.contains(name)) {
        auto old = readRecord_.Bind(1, key).QueryText();
        ok = !readRecord_.Failed();
        if (ok && old && !nlohmann::json::accept(*old)) KeepDamaged(key, *old, "not JSON, found while saving");
    }
    ok = ok && writeRecord_.Bind(1, key).Bind(2, text).Run() && commit_.Run();
    if (ok) written_.insert(std::move(name));
    if (!ok) {
        Log::Error("save store: cannot save \"" + std::string(key) + "\": " + sqlite3_errmsg(db_.get()));
        if (began) rollback_.Run();
    }
    return ok;
}

bool Database::KeepDamaged(std::string_view key, std::string_view text, std::string_view reason) {
    if (!db_) return false;
    bool known = hasDamaged_.Bind(1, key).Bind(2, text).QueryInt().has_value();
    if (!Check(hasDamaged_, "keep aside", key) || known) return false;
    if (!keepDamaged_.Bind(1, key).Bind(2, text).Bind(3, UtcStamp("%Y-%m-%dT%H:%M:%SZ")).Run())
        return Check(keepDamaged_, "keep aside", key);
    Log::Error("save store: the value of \"" + std::string(key) + "\" is damaged (" + std::string(reason) +
               "); its text was kept in table damaged of " + path_);
    return true;
}

std::vector<Database::DamagedText> Database::DamagedTexts(std::string_view key) {
    std::vector<DamagedText> result;
    if (!db_) return result;
    damagedTexts_.Bind(1, key);
    while (damagedTexts_.NextRow()) result.push_back({damagedTexts_.ColumnText(0), damagedTexts_.ColumnText(1)});
    Check(damagedTexts_, "list damaged texts of", key);
    return result;
}

std::optional<std::int64_t> Database::ReadPref(std::string_view key) {
    if (!db_) return std::nullopt;
    auto value = readPref_.Bind(1, key).QueryInt();
    Check(readPref_, "read preference", key);
    return value;
}

bool Database::WritePref(std::string_view key, std::int64_t value) {
    if (!db_) return false;
    if (writePref_.Bind(1, key).Bind(2, value).Run()) return true;
    return Check(writePref_, "write preference", key);
}

}  // namespace engine
