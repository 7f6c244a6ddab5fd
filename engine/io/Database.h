#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/SqlStatement.h"

struct sqlite3;

namespace engine {

// The game's one SQLite file, "jigsaw.db" in the data folder, opened once per engine: the save
// store's records, the preferences and the texts of damaged records kept aside. Commits are
// durable (WAL journal, synchronous=FULL), so a killed process leaves each record old or new.
// A file found damaged, at open or by any read or write later, is renamed (never deleted) and a
// new store starts in its place with whatever rows could still be read; the operation that found
// the damage then runs once more on the new store. Used on the main thread only.
class Database : public Service {
public:
    static constexpr const char* kFileName = "jigsaw.db";

    struct DamagedText {
        std::string text;
        std::string foundAt;  // UTC, ISO 8601
    };
    // What reading a record found; Failed means the file itself could not be read.
    enum class ReadStatus { Found, Missing, Failed };
    struct Read {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
        std::string error;
    };

    explicit Database(Engine& engine);
    explicit Database(const std::string& file);
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // What SQLite holds in memory now, every connection of the process together.
    static std::size_t MemoryBytes();
    const std::string& FilePath() const { return path_; }

    bool HasRecord(std::string_view key);
    // Failed also when the record was lost with a damaged file: that is no first run.
    Read ReadRecord(std::string_view key);
    // Replaces the record in one transaction. Text already stored under the key that is not even
    // JSON is kept aside first, so that nothing unreadable disappears without a trace (checked on
    // the first write of a key by this connection).
    bool WriteRecord(std::string_view key, std::string_view text);
    // Copies a damaged record's text into the side table unless that text is already there, and
    // logs where it went; true when it was copied now.
    bool KeepDamaged(std::string_view key, std::string_view text, std::string_view reason);
    std::vector<DamagedText> DamagedTexts(std::string_view key);

    std::optional<std::int64_t> ReadPref(std::string_view key);
    bool WritePref(std::string_view key, std::int64_t value);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    // The rows of a damaged file that could still be read.
    struct Salvage {
        std::vector<std::pair<std::string, std::string>> records;
        std::vector<std::pair<std::string, std::int64_t>> prefs;
        std::vector<std::pair<std::string, DamagedText>> damaged;
    };

    bool Open();
    bool Configure();
    void DropStatements();
    bool MoveAside(const std::string& reason);
    bool Exec(const char* sql);
    // Logs a failed statement; a failure that shows the file is damaged is remembered for Recovering.
    bool Check(SqlStatement& statement, std::string_view what, std::string_view key);
    // A write that went through is a save point of the player's files.
    bool Kept(bool written);
    // Runs op, and once more on a new store when it found the file damaged.
    template <class Op>
    auto Recovering(Op op);
    bool StartOver(const std::string& reason);
    Salvage ReadWhatIsLeft();
    void Restore(const Salvage& salvage);

    bool HasRecordOnce(std::string_view key);
    Read ReadRecordOnce(std::string_view key);
    bool WriteRecordOnce(std::string_view key, std::string_view text);
    bool KeepDamagedOnce(std::string_view key, std::string_view text, std::string_view reason);
    std::vector<DamagedText> DamagedTextsOnce(std::string_view key);
    std::optional<std::int64_t> ReadPrefOnce(std::string_view key);
    bool WritePrefOnce(std::string_view key, std::int64_t value);

    std::string path_;
    std::unordered_set<std::string> written_;
    std::optional<std::string> damage_;  // what the last failure said when it showed a damaged file
    int startOvers_ = 0;
    // Declared before the statements, so that they are finalized before it closes.
    std::unique_ptr<sqlite3, Closer> db_;
    SqlStatement hasRecord_, readRecord_, writeRecord_, hasDamaged_, keepDamaged_, damagedTexts_, readPref_,
        writePref_, begin_, commit_, rollback_;
};

}  // namespace engine
