/*
 * Wraps one prepared statement for repeated use: bind the values, then run it or read its rows.
 * All execution passes through StepOnce, which records a failure, and Finish then resets the
 * statement and clears its bindings, so values must be bound again before the next use. A
 * statement that failed to prepare holds a null handle: binding it does nothing, and the error
 * shows when it is first stepped.
 */
#include "engine/io/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
    prepareErrorCode_ =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (prepareErrorCode_ != SQLITE_OK) {
        // Copied now, because later calls on the connection replace its message.
        prepareError_ = sqlite3_errmsg(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      failed_(other.failed_),
      errorCode_(other.errorCode_),
      error_(std::move(other.error_)),
      prepareError_(std::move(other.prepareError_)),
      prepareErrorCode_(other.prepareErrorCode_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // Moving an object onto itself would finalize the statement here and then keep the dead
        // handle, hence the test above.
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        failed_ = other.failed_;
        errorCode_ = other.errorCode_;
        error_ = std::move(other.error_);
        prepareError_ = std::move(other.prepareError_);
        prepareErrorCode_ = other.prepareErrorCode_;
    }
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text need not outlive this
    // call.
    if (stmt_) sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

int SqlStatement::StepOnce() {
    failed_ = false;
    errorCode_ = SQLITE_OK;
    error_.clear();
    if (!stmt_) {
        failed_ = true;
        // A default-constructed statement has no prepare error, so it reports SQLITE_MISUSE with
        // an empty message.
        errorCode_ = prepareErrorCode_ != SQLITE_OK ? prepareErrorCode_ : SQLITE_MISUSE;
        error_ = prepareError_;
        return SQLITE_MISUSE;
    }
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        failed_ = true;
        // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
        errorCode_ = rc & 0xff;
        error_ = sqlite3_errmsg(db_);
    }
    return rc;
}

void SqlStatement::Finish() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool SqlStatement::Run() {
    StepOnce();
    Finish();
    return !failed_;
}

std::optional<std::string> SqlStatement::QueryText() {
    std::optional<std::string> result;
    if (StepOnce() == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 0));
        // Copied before Finish, since the reset makes SQLite's pointer invalid.
        if (text) result.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, 0)));
    }
    Finish();
    return result;
}

std::optional<std::int64_t> SqlStatement::QueryInt() {
    std::optional<std::int64_t> result;
    // SQLite reads NULL as 0, so the type is checked to keep a NULL apart from a stored zero.
    if (StepOnce() == SQLITE_ROW && sqlite3_column_type(stmt_, 0) != SQLITE_NULL)
        result = sqlite3_column_int64(stmt_, 0);
    Finish();
    return result;
}

bool SqlStatement::NextRow() {
    if (StepOnce() == SQLITE_ROW) return true;
    Finish();
    return false;
}

// Call this only after NextRow returned true. Columns count from 0, unlike parameters, and NULL
// reads as an empty string.
std::string SqlStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

}  // namespace engine
