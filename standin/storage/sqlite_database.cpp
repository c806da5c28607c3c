/*
 * Wraps the SQLite C interface so that failed calls become exceptions and handles are released by
 * destructors. A database opens one connection and hands out prepared statements, which borrow
 * that connection. A statement is bound first, then stepped, and its columns are read while step()
 * has just returned true. Statements must be gone before their database is.
 */
#include "storage/sqlite_database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace velmora::standin {
namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what)
{
    // The message describes the connection's latest call, so this must run before any other call
    // on it.
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    // The length is passed, so the text needs no terminator. Only the first statement in it is
    // compiled.
    if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        fail(db_, "cannot prepare statement");
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

// The source is left with a null statement, which its destructor may finalize harmlessly;
// otherwise both would free the same one.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr))
{
}

// Parameters count from 1, and an index the SQL does not have throws.
SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        fail(db_, "cannot bind integer");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value)
{
    if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) {
        fail(db_, "cannot bind real");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once. The QString overload depends on it,
    // since its converted string is gone when the call returns.
    if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8)
        != SQLITE_OK) {
        fail(db_, "cannot bind text");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QByteArray& blob)
{
    if (sqlite3_bind_blob64(statement_, index, blob.constData(), sqlite3_uint64(blob.size()), SQLITE_TRANSIENT)
        != SQLITE_OK) {
        fail(db_, "cannot bind blob");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::nullptr_t)
{
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        fail(db_, "cannot bind null");
    }
    return *this;
}

// Stop after false: another call would make SQLite start the statement again.
bool SqliteStatement::step()
{
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) {
        return true;
    }
    if (status == SQLITE_DONE) {
        return false;
    }
    fail(db_, "statement failed");
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// Columns count from 0. NULL reads as 0 here; optionalInteger() tells the two apart.
std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::text(int column) const
{
    // The text is fetched before its length, because fetching may convert the value and change its
    // size. NULL gives an empty string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string(data, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
}

QByteArray SqliteStatement::blob(int column) const
{
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both come back
    // empty.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return data ? QByteArray(data, sqlite3_column_bytes(statement_, column)) : QByteArray();
}

std::optional<std::string> SqliteStatement::optionalText(int column) const
{
    // NULL is tested first, because SQLite leaves the column type undefined after a conversion.
    return isNull(column) ? std::nullopt : std::optional(text(column));
}

std::optional<std::int64_t> SqliteStatement::optionalInteger(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(integer(column));
}

SqliteDatabase::SqliteDatabase(const QString& path)
{
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // A failed open can still leave a handle. It holds the message, so the text is copied
        // before the handle is closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + file.toStdString() + ": " + message);
    }
    // Waits up to five seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // WAL with NORMAL sync: a crash keeps the file sound, only the last commits may be lost.
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

SqliteDatabase::~SqliteDatabase()
{
    // SQLite refuses to close a connection that still has unfinalized statements.
    sqlite3_close(db_);
}

void SqliteDatabase::exec(std::string_view sql)
{
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied, then freed, before the throw.
        const std::string error = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("SQL failed: " + error);
    }
}

std::int64_t SqliteDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::changes() const
{
    // Counts the latest INSERT, UPDATE or DELETE; other statements leave the earlier count in
    // place.
    return sqlite3_changes(db_);
}

} // namespace velmora::standin
