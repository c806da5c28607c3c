#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::standin {

// One prepared statement. Values are always bound, never spliced into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Binds the values to the parameters 1, 2, ... in order.
    template <class... Values>
    SqliteStatement& bindAll(const Values&... values)
    {
        int index = 1;
        (bind(index++, values), ...);
        return *this;
    }

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, int value) { return bind(index, std::int64_t(value)); }
    SqliteStatement& bind(int index, bool value) { return bind(index, std::int64_t(value ? 1 : 0)); }
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, std::string_view value);
    SqliteStatement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    SqliteStatement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    SqliteStatement& bind(int index, const QString& value) { return bind(index, value.toStdString()); }
    SqliteStatement& bind(int index, const QByteArray& blob);
    SqliteStatement& bind(int index, std::nullptr_t);
    template <class T>
    SqliteStatement& bind(int index, const std::optional<T>& value)
    {
        return value ? bind(index, *value) : bind(index, nullptr);
    }

    // Advances to the next row; false when the statement is done.
    bool step();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    QByteArray blob(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The stand-in's database file: WAL mode, foreign keys on. Errors throw std::runtime_error.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs SQL without parameters (schema statements), possibly several statements at once.
    void exec(std::string_view sql);

    SqliteStatement prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

    // Prepares, binds and runs a statement that returns no rows; gives the number of changed rows.
    template <class... Values>
    int run(std::string_view sql, const Values&... values)
    {
        auto statement = prepare(sql);
        statement.bindAll(values...);
        while (statement.step()) {
        }
        return changes();
    }

    // Prepares and binds a query; step() through its rows.
    template <class... Values>
    SqliteStatement query(std::string_view sql, const Values&... values)
    {
        auto statement = prepare(sql);
        statement.bindAll(values...);
        return statement;
    }

    // Runs the work inside one transaction: committed when it returns, rolled back when it throws.
    // Nested calls join the outer transaction.
    template <class Work>
    auto transaction(Work&& work)
    {
        if (depth_ > 0) {
            return work();
        }
        exec("BEGIN IMMEDIATE");
        ++depth_;
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                --depth_;
                exec("COMMIT");
            } else {
                auto result = work();
                --depth_;
                exec("COMMIT");
                return result;
            }
        } catch (...) {
            --depth_;
            exec("ROLLBACK");
            throw;
        }
    }

    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* db_ = nullptr;
    int depth_ = 0;
};

} // namespace velmora::standin
