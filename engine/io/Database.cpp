/*
 * Keeps text records and integer preferences by key in one SQLite file, along with a table of
 * texts that were found damaged. Public calls wrap a method ending in Once in Recovering. When
 * Check sees that SQLite reports the file itself as damaged, it sets damage_, and Recovering then
 * has StartOver salvage the rows, move the file aside and open a new one before the operation runs
 * a second time. Successful writes finish in Kept, which asks PlayerFiles to persist them. The
 * prepared statements belong to the current connection, so they are dropped before it closes and
 * made again by Configure.
 */
#include "engine/io/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/PlayerFiles.h"

namespace engine {

namespace {

// When the store was found damaged, in the device's real UTC time: a record for whoever looks into
// the files later, not a date the game sees, so the engine's settable clock is not asked.
std::string UtcStamp(const char* format) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    // The longer format in use gives 20 characters plus the terminator for a four-digit year. A
    // longer format needs a larger buffer, since strftime leaves the contents undefined when the
    // text does not fit.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

// Compares primary result codes, which is why Open turns extended ones off: SQLITE_CORRUPT_VTAB
// (267), for instance, would not equal SQLITE_CORRUPT (11).
bool IsDamagedFile(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

}  // namespace

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Database::Database(Engine&) : Database(Files::Join(Files::DataPath(), kFileName)) {}

// If opening fails, db_ stays null; the Once methods test for that first and report failure or an
// empty result.
Database::Database(const std::string& file) : path_(file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) Files::CreateFolder(folder.string());
    if (Open()) return;
    Log::Error("save store " + path_ + " could not be opened; progress will not be kept");
}

// SQLite counts its memory for the whole process, so this covers every connection and not just one
// store.
std::size_t Database::MemoryBytes() { return static_cast<std::size_t>(std::max<sqlite3_int64>(0, sqlite3_memory_used())); }

Database::~Database() = default;

// Must run before db_ is reset: sqlite3_close_v2 keeps a connection, and with it the open file,
// alive until its last statement is finalized.
void Database::DropStatements() {
    for (SqlStatement* s : {&hasRecord_, &readRecord_, &writeRecord_, &hasDamaged_, &keepDamaged_, &damagedTexts_,
                            &readPref_, &writePref_, &begin_, &commit_, &rollback_})
        *s = SqlStatement();
}

bool Database::Open() {
    // The second attempt exists for the new file that replaces a damaged one. Any other error,
    // such as a lock that is not released, ends in the first attempt and leaves the file where it
    // is.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails, so it is owned before rc is
        // looked at; it is null only when there was no memory for it.
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            Log::Error("save store " + path_ + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
            db_.reset();
            return false;
        }
        sqlite3_extended_result_codes(raw, 0);
        // A statement that meets another connection's lock waits up to 5 seconds before it fails
        // as busy.
        sqlite3_busy_timeout(raw, 5000);
        if (Configure()) return true;
        // Code and message are copied now because they belong to the connection that is about to
        // close.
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

// The tables come before the statements, since SQLite resolves table names while preparing.
bool Database::Configure() {
    // In WAL mode, FULL syncs the log at each commit, so a committed save survives a power cut;
    // NORMAL could lose the latest ones.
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
    // IMMEDIATE takes the write lock at once, so no other writer can change a record between
    // WriteRecordOnce's look at the old text and its replacement.
    begin_ = SqlStatement(db, "BEGIN IMMEDIATE");
    commit_ = SqlStatement(db, "COMMIT");
    rollback_ = SqlStatement(db, "ROLLBACK");
    for (SqlStatement* s : {&hasRecord_, &readRecord_, &writeRecord_, &hasDamaged_, &keepDamaged_, &damagedTexts_,
                            &readPref_, &writePref_, &begin_, &commit_, &rollback_})
        if (!s->Valid()) return false;
    return true;
}

// A file SQLite cannot read is renamed, never deleted, and a new store starts in its place.
bool Database::MoveAside(const std::string& reason) {
    std::string aside = path_ + ".damaged-" + UtcStamp("%Y%m%dT%H%M%SZ");
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    // SQLite finds these files by the database's name plus the suffix, so the renamed store keeps
    // its log and the new one does not meet a stale one. They are often absent, hence the ignored
    // errors.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
    }
    if (ec) {
        Log::Error("save store " + path_ + " is damaged (" + reason + ") and could not be moved aside: " + ec.message());
        return false;
    }
    Log::Error("save store " + path_ + " is damaged (" + reason + "); kept it as " + aside + " and started a new one");
    return true;
}

bool Database::Exec(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

// Called after a statement has run. Every failure is logged, but only damage to the file sets
// damage_ and so leads to a new store.
bool Database::Check(SqlStatement& statement, std::string_view what, std::string_view key) {
    if (!statement.Failed()) return true;
    Log::Error("save store: cannot " + std::string(what) + " \"" + std::string(key) + "\": " + statement.Error());
    if (IsDamagedFile(statement.ErrorCode())) damage_ = statement.Error();
    return false;
}

// Runs op once, or twice when the first run met damage and a new store could be opened. Op must
// therefore be repeatable and start from fresh results. Damage met in the second run is forgotten,
// not recovered from again, which rules out an endless loop.
template <class Op>
auto Database::Recovering(Op op) {
    damage_.reset();
    auto result = op();
    if (damage_) {
        std::string reason = *std::exchange(damage_, std::nullopt);
        if (StartOver(reason)) result = op();
        damage_.reset();
    }
    return result;
}

// What the damaged file still gives up is carried over, so that one bad page costs only the rows
// on it: a record whose page is sound survives damage to the preferences, and the other way round.
bool Database::StartOver(const std::string& reason) {
    // Has to come first, while the old connection is still open.
    Salvage salvage = ReadWhatIsLeft();
    DropStatements();
    db_.reset();
    // The set vouches for texts written to the old file; rows carried over have not been checked
    // for JSON.
    written_.clear();
    ++startOvers_;
    // If this fails the store stays closed, so later calls fail instead of writing into a damaged
    // file.
    if (!MoveAside(reason) || !Open()) {
        DropStatements();
        db_.reset();
        return false;
    }
    Restore(salvage);
    Log::Error("save store: carried " + std::to_string(salvage.records.size()) + " records, " +
               std::to_string(salvage.prefs.size()) + " preferences and " + std::to_string(salvage.damaged.size()) +
               " kept texts over into the new " + path_);
    return true;
}

Database::Salvage Database::ReadWhatIsLeft() {
    Salvage salvage;
    sqlite3* db = db_.get();
    // Each table is read on its own, up to the first row that fails; the rows before it stand.
    SqlStatement records(db, "SELECT key, value FROM records");
    while (records.NextRow()) salvage.records.emplace_back(records.ColumnText(0), records.ColumnText(1));
    SqlStatement prefs(db, "SELECT key, value FROM prefs");
    while (prefs.NextRow()) salvage.prefs.emplace_back(prefs.ColumnText(0), prefs.ColumnInt(1));
    // Reading by rowid and inserting in the same order keeps the sequence that DamagedTexts lists.
    SqlStatement damaged(db, "SELECT key, text, found_at FROM damaged ORDER BY rowid");
    while (damaged.NextRow())
        salvage.damaged.push_back({damaged.ColumnText(0), {damaged.ColumnText(1), damaged.ColumnText(2)}});
    return salvage;
}

// One transaction carries everything over or nothing, and syncs once instead of for each row.
// After the first failure ok skips the remaining rows.
void Database::Restore(const Salvage& salvage) {
    if (!begin_.Run()) return;
    bool ok = true;
    for (const auto& [key, value] : salvage.records) ok = ok && writeRecord_.Bind(1, key).Bind(2, value).Run();
    for (const auto& [key, value] : salvage.prefs) ok = ok && writePref_.Bind(1, key).Bind(2, value).Run();
    for (const auto& [key, kept] : salvage.damaged)
        ok = ok && keepDamaged_.Bind(1, key).Bind(2, kept.text).Bind(3, kept.foundAt).Run();
    if (ok && commit_.Run()) return;
    // The message is fetched before ROLLBACK, which would replace it.
    Log::Error("save store: cannot carry the readable rows over into " + path_ + ": " + sqlite3_errmsg(db_.get()));
    rollback_.Run();
}

bool Database::HasRecord(std::string_view key) {
    return Recovering([&] { return HasRecordOnce(key); });
}

// False means absent as well as not readable; ReadRecord tells the two apart.
bool Database::HasRecordOnce(std::string_view key) {
    if (!db_) return false;
    bool found = hasRecord_.Bind(1, key).QueryInt().has_value();
    Check(hasRecord_, "look up", key);
    return found;
}

Database::Read Database::ReadRecord(std::string_view key) {
    // A record lost with the old file would look as if it had never been saved. If the count goes
    // from 0 to 1 during the call and the key is missing afterwards, the answer becomes Failed; a
    // record that was carried over is still Found.
    int startOvers = startOvers_;
    Read read = Recovering([&] { return ReadRecordOnce(key); });
    if (read.status == ReadStatus::Missing && startOvers_ != startOvers) {
        read.status = ReadStatus::Failed;
        read.error = "the record could not be read from the damaged store";
    }
    return read;
}

Database::Read Database::ReadRecordOnce(std::string_view key) {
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
    return Kept(Recovering([&] { return WriteRecordOnce(key, text); }));
}

bool Database::WriteRecordOnce(std::string_view key, std::string_view text) {
    if (!db_) return false;
    // Remembered apart from ok, so that ROLLBACK runs only when a transaction was really begun.
    bool began = begin_.Run();
    bool ok = Check(begin_, "save", key);
    // What this connection wrote itself needs no second look.
    std::string name(key);
    if (ok && !written_.contains(name)) {
        // On the first save of a key, an old text that is not JSON is copied to the damaged table
        // within the same transaction, so the copy and the overwrite take effect together.
        auto old = readRecord_.Bind(1, key).QueryText();
        ok = Check(readRecord_, "save", key);
        if (ok && old && !nlohmann::json::accept(*old)) {
            KeepDamagedOnce(key, *old, "not JSON, found while saving");
            // The result of KeepDamagedOnce is no guide here, as it is also false for a text
            // already kept.
            ok = !damage_;
        }
    }
    if (ok) {
        writeRecord_.Bind(1, key).Bind(2, text).Run();
        ok = Check(writeRecord_, "save", key);
    }
    if (ok) {
        commit_.Run();
        ok = Check(commit_, "save", key);
    }
    // Only a committed key is entered; after a rollback the next save examines the old text again.
    if (ok) written_.insert(std::move(name));
    else if (began) rollback_.Run();
    return ok;
}

bool Database::KeepDamaged(std::string_view key, std::string_view text, std::string_view reason) {
    return Kept(Recovering([&] { return KeepDamagedOnce(key, text, reason); }));
}

// True only when a new row was added: keeping the same text under the same key twice gives true,
// then false, and one row.
bool Database::KeepDamagedOnce(std::string_view key, std::string_view text, std::string_view reason) {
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
    return Recovering([&] { return DamagedTextsOnce(key); });
}

std::vector<Database::DamagedText> Database::DamagedTextsOnce(std::string_view key) {
    // Local to each run, so rows gathered before damage was met are not listed twice when
    // Recovering repeats the call.
    std::vector<DamagedText> result;
    if (!db_) return result;
    damagedTexts_.Bind(1, key);
    while (damagedTexts_.NextRow()) result.push_back({damagedTexts_.ColumnText(0), damagedTexts_.ColumnText(1)});
    Check(damagedTexts_, "list damaged texts of", key);
    return result;
}

// Empty for an unset, unreadable or lost preference alike; unlike ReadRecord, it does not single
// out a loss through starting over.
std::optional<std::int64_t> Database::ReadPref(std::string_view key) {
    return Recovering([&] { return ReadPrefOnce(key); });
}

std::optional<std::int64_t> Database::ReadPrefOnce(std::string_view key) {
    if (!db_) return std::nullopt;
    auto value = readPref_.Bind(1, key).QueryInt();
    Check(readPref_, "read preference", key);
    return value;
}

bool Database::WritePref(std::string_view key, std::int64_t value) {
    return Kept(Recovering([&] { return WritePrefOnce(key, value); }));
}

// Applied outside Recovering, so persisting happens after any change of file and repeated write
// are done.
bool Database::Kept(bool written) {
    if (written) PlayerFiles::Persist();
    return written;
}

// A single statement is its own transaction in SQLite, so no BEGIN is needed.
bool Database::WritePrefOnce(std::string_view key, std::int64_t value) {
    if (!db_) return false;
    if (writePref_.Bind(1, key).Bind(2, value).Run()) return true;
    return Check(writePref_, "write preference", key);
}

}  // namespace engine
