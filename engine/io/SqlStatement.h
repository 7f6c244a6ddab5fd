#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQLite statement, kept for the life of its connection. Values only ever enter
// through bound parameters. Run() and Step() leave it ready for the next use.
class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool Valid() const { return stmt_ != nullptr; }
    // Parameters are numbered from 1, as in SQL.
    SqlStatement& Bind(int index, std::string_view text);
    SqlStatement& Bind(int index, std::int64_t value);

    // Runs a statement that returns no rows; false on failure (the message is in Error()).
    bool Run();
    // The first column of the first row as text or integer; nothing when there is no row or the
    // statement failed (Failed() tells which).
    std::optional<std::string> QueryText();
    std::optional<std::int64_t> QueryInt();
    // Walks the rows of a query: true for each row, then false (also on failure); afterwards the
    // statement is ready again.
    bool NextRow();
    std::string ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    // SQLite's primary result code of the last failure (SQLITE_CORRUPT, SQLITE_FULL, ...).
    int ErrorCode() const { return errorCode_; }

private:
    int StepOnce();
    void Finish();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
    int errorCode_ = 0;
    std::string error_;
    std::string prepareError_;
    int prepareErrorCode_ = 0;
};

}  // namespace engine
