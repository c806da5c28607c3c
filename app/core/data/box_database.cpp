#include "core/data/box_database.h"

#include "core/error/exceptions.h"
#include "core/utils/json_reading.h"

#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <expected>
#include <mutex>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

Q_LOGGING_CATEGORY(lcBoxStore, "velmora.boxstore")

namespace {

// Marks a file as one of our boxes ("VLBX"), so a database of another program is never mistaken for one.
constexpr int kApplicationId = 0x564C4258;
// Another process holding the box (a second instance) is waited for this long before a call fails.
constexpr int kBusyTimeoutMs = 1000;
// The damage codes: the file is not a database, or not one we can trust.
constexpr int kDamaged[] = {SQLITE_CORRUPT, SQLITE_NOTADB};
// The codes that say the file cannot be reached right now (rights, locks, a full or failing disk), whatever
// it holds. While a box opens, any other failure means its file is not a box we can read: damage.
constexpr int kUnreachable[] = {SQLITE_CANTOPEN, SQLITE_READONLY, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_NOMEM,
                                SQLITE_IOERR,    SQLITE_FULL,     SQLITE_PERM, SQLITE_AUTH};

bool hasCode(int code, std::span<const int> codes)
{
    return std::ranges::find(codes, code & 0xff) != codes.end();
}

bool isDamage(int code)
{
    return hasCode(code, kDamaged);
}

// The one table of a box, exactly as SQLite keeps its definition, and the index of its key.
constexpr const char* kCreateEntries = "CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT)";
constexpr const char* kEntriesKeyIndex = "sqlite_autoindex_entries_1";

QString fileOf(const QString& path, const char* suffix)
{
    return path + QLatin1String(suffix);
}

struct SqliteError {
    int code;
    QString text;
};

template <class T>
using SqlResult = std::expected<T, SqliteError>;

// A prepared statement, finalised with its owner.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept
    {
        std::swap(statement_, other.statement_);
        return *this;
    }
    ~Statement() { sqlite3_finalize(statement_); }

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Leaves a statement ready for its next use, whatever happened during this one.
class StatementUse {
public:
    explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
    ~StatementUse()
    {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// A box is a small key-value file and each feature keeps one open from start-up on, so a connection
// lays out no page cache in advance: by default each one sets aside 20 pages (about 90 kB) before it
// has read anything. Set once, before SQLite starts.
void sizeConnectionMemory()
{
    static std::once_flag sized;
    std::call_once(sized, [] { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
}

} // namespace

// An open SQLite connection to one box file with its prepared statements.
class BoxDatabase::Connection {
public:
    static SqlResult<std::unique_ptr<Connection>> open(const QString& path, int formatVersion)
    {
        sizeConnectionMemory();
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        auto connection = std::unique_ptr<Connection>(new Connection(handle));
        if (rc != SQLITE_OK) {
            return std::unexpected(connection->lastError(rc));
        }
        // Before the log files exist: SQLite gives them the permissions of the box file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (auto prepared = connection->prepare(formatVersion); !prepared) {
            // A garbled header reads as "unsupported file format", a schema of another shape as an error of
            // its own: neither will read at the next start either.
            if (!hasCode(prepared.error().code, kUnreachable)) {
                return std::unexpected(SqliteError{SQLITE_NOTADB, prepared.error().text});
            }
            return std::unexpected(prepared.error());
        }
        return connection;
    }

    // close_v2 lets the handle go once the statements are finalised, which they are right after, as members.
    ~Connection() { sqlite3_close_v2(db_); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SqlResult<std::optional<QByteArray>> get(const QString& key)
    {
        StatementUse use(get_);
        const QByteArray keyText = key.toUtf8();
        bindText(use, 1, keyText);
        const int rc = sqlite3_step(use.get());
        if (rc == SQLITE_DONE) {
            return std::nullopt;
        }
        if (rc != SQLITE_ROW) {
            return std::unexpected(lastError(rc));
        }
        if (sqlite3_column_type(use.get(), 0) == SQLITE_NULL) {
            return std::nullopt;
        }
        const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
        return QByteArray(text, sqlite3_column_bytes(use.get(), 0));
    }

    SqlResult<void> put(const QString& key, const QByteArray& value)
    {
        StatementUse use(put_);
        const QByteArray keyText = key.toUtf8();
        bindText(use, 1, keyText);
        bindText(use, 2, value);
        return done(use);
    }

    SqlResult<void> remove(const QString& key)
    {
        StatementUse use(remove_);
        const QByteArray keyText = key.toUtf8();
        bindText(use, 1, keyText);
        return done(use);
    }

    SqlResult<void> clear() { return run(clear_); }
    SqlResult<void> begin() { return run(begin_); }
    // A read transaction: the reads inside it see one state of the file.
    SqlResult<void> beginRead() { return run(beginRead_); }
    SqlResult<void> commit() { return run(commit_); }
    void rollback()
    {
        if (!sqlite3_get_autocommit(db_)) {
            run(rollback_);
        }
    }

private:
    explicit Connection(sqlite3* db) : db_(db) {}

    SqlResult<void> prepare(int formatVersion)
    {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        auto mode = singleText("PRAGMA journal_mode=WAL");
        if (!mode) {
            return std::unexpected(mode.error());
        }
        if (mode->compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            return std::unexpected(SqliteError{SQLITE_CANTOPEN, QStringLiteral("write-ahead logging is unavailable")});
        }
        // In WAL mode NORMAL never corrupts; a power cut can at most drop the last writes of a cache.
        if (auto rc = exec("PRAGMA synchronous=NORMAL"); !rc) {
            return rc;
        }
        if (auto format = checkFormat(); !format) {
            return format;
        }
        if (auto shape = checkShape(); !shape) {
            return shape;
        }
        if (auto version = checkVersion(formatVersion); !version) {
            return version;
        }
        const auto check = singleText("PRAGMA quick_check");
        if (!check) {
            return std::unexpected(check.error());
        }
        if (*check != QLatin1String("ok")) {
            return std::unexpected(SqliteError{SQLITE_CORRUPT, *check});
        }
        const std::pair<Statement*, const char*> statements[] = {
            {&get_, "SELECT value FROM entries WHERE key = ?1"},
            {&put_, "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
            {&remove_, "DELETE FROM entries WHERE key = ?1"},
            {&clear_, "DELETE FROM entries"},
            {&begin_, "BEGIN IMMEDIATE"},
            {&beginRead_, "BEGIN"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        for (const auto& [statement, sql] : statements) {
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            *statement = Statement(raw);
            if (rc != SQLITE_OK) {
                return std::unexpected(lastError(rc));
            }
        }
        return {};
    }

    // A new file becomes a box; a file of ours is kept; anything else is another format.
    SqlResult<void> checkFormat()
    {
        const auto id = singleInt("PRAGMA application_id");
        if (!id) {
            return std::unexpected(id.error());
        }
        const auto tables = singleInt("SELECT count(*) FROM sqlite_schema");
        if (!tables) {
            return std::unexpected(tables.error());
        }
        if (*id != kApplicationId && (*id != 0 || *tables != 0)) {
            return std::unexpected(SqliteError{SQLITE_NOTADB, QStringLiteral("not a box file")});
        }
        if (*id == 0) {
            if (auto rc = exec(QByteArray("PRAGMA application_id=") + QByteArray::number(kApplicationId)); !rc) {
                return rc;
            }
        }
        if (*tables == 0) {
            return exec(kCreateEntries);
        }
        return {};
    }

    // A file of ours holds the one table as we made it and nothing else: another column or constraint
    // would change what is stored, a trigger or view would run or show what we never wrote.
    SqlResult<void> checkShape()
    {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema ORDER BY name", -1, &raw, nullptr);
        const Statement statement(raw);
        if (rc != SQLITE_OK) {
            return std::unexpected(lastError(rc));
        }
        const auto column = [raw](int index) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, index));
            return text ? std::string_view(text) : std::string_view();
        };
        int matched = 0;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            const bool isTable = column(0) == "table" && column(1) == "entries" && column(2) == kCreateEntries;
            const bool isKeyIndex = column(0) == "index" && column(1) == kEntriesKeyIndex
                && sqlite3_column_type(raw, 2) == SQLITE_NULL;
            if (!isTable && !isKeyIndex) {
                const QString what = QStringLiteral("the box holds a %1 \"%2\" of another shape")
                                         .arg(QString::fromUtf8(column(0)), QString::fromUtf8(column(1)));
                return std::unexpected(SqliteError{SQLITE_NOTADB, what});
            }
            ++matched;
        }
        if (rc != SQLITE_DONE) {
            return std::unexpected(lastError(rc));
        }
        if (matched != 2) {
            return std::unexpected(SqliteError{SQLITE_NOTADB, QStringLiteral("the box lacks its table")});
        }
        return {};
    }

    // Values of another format version are dropped; a file without a version takes this one.
    SqlResult<void> checkVersion(int formatVersion)
    {
        const auto version = singleInt("PRAGMA user_version");
        if (!version) {
            return std::unexpected(version.error());
        }
        if (*version == formatVersion) {
            return {};
        }
        if (*version != 0) {
            qCInfo(lcBoxStore).noquote() << "[BoxStore] A box of format" << *version << "is emptied for format"
                                         << formatVersion;
            if (auto cleared = exec("DELETE FROM entries"); !cleared) {
                return cleared;
            }
        }
        return exec(QByteArray("PRAGMA user_version=") + QByteArray::number(formatVersion));
    }

    SqlResult<void> exec(const QByteArray& sql)
    {
        const int rc = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return std::unexpected(lastError(rc));
        }
        return {};
    }

    // Runs a one-off statement whose first row's first column is the answer.
    template <class Read>
    auto single(const char* sql, Read read) -> SqlResult<std::invoke_result_t<Read, sqlite3_stmt*>>
    {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        const Statement statement(raw);
        if (rc != SQLITE_OK) {
            return std::unexpected(lastError(rc));
        }
        rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) {
            return std::unexpected(lastError(rc));
        }
        return read(raw);
    }

    SqlResult<QString> singleText(const char* sql)
    {
        return single(sql, [](sqlite3_stmt* s) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        });
    }

    SqlResult<qint64> singleInt(const char* sql)
    {
        return single(sql, [](sqlite3_stmt* s) { return qint64(sqlite3_column_int64(s, 0)); });
    }

    static void bindText(const StatementUse& use, int index, const QByteArray& text)
    {
        // The bytes outlive the step: the caller keeps them until the use ends.
        sqlite3_bind_text64(use.get(), index, text.constData(), sqlite3_uint64(text.size()), SQLITE_STATIC, SQLITE_UTF8);
    }

    SqlResult<void> done(const StatementUse& use)
    {
        const int rc = sqlite3_step(use.get());
        if (rc != SQLITE_DONE) {
            return std::unexpected(lastError(rc));
        }
        return {};
    }

    SqlResult<void> run(const Statement& statement)
    {
        StatementUse use(statement);
        return done(use);
    }

    SqliteError lastError(int rc) const
    {
        if (!db_) {
            return {rc, QString::fromUtf8(sqlite3_errstr(rc))};
        }
        return {sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))};
    }

    sqlite3* db_;
    Statement get_, put_, remove_, clear_, begin_, beginRead_, commit_, rollback_;
};

namespace {

// Moves a box file that cannot be read out of the way, keeping it (and its log) for a person to look at.
Result<QString> moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString aside = path + QLatin1String(kSetAsideSuffix) + stamp;
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = path + QLatin1String(kSetAsideSuffix) + stamp + QLatin1Char('-') + QString::number(n);
    }
    if (QFile::exists(path) && !QFile::rename(path, aside)) {
        return fail(FailureKind::Cache, QStringLiteral("cannot move the damaged file aside"));
    }
    QFile::rename(fileOf(path, "-wal"), fileOf(aside, "-wal"));
    QFile::remove(fileOf(path, "-shm"));
    return aside;
}

} // namespace

Result<std::unique_ptr<BoxDatabase>> BoxDatabase::open(QString name, QString path, int formatVersion)
{
    auto connection = Connection::open(path, formatVersion);
    if (!connection && isDamage(connection.error().code)) {
        const auto aside = moveAside(path);
        qCWarning(lcBoxStore).noquote() << "[BoxStore] Box" << name << "could not be read (" + connection.error().text
                                               + "); moved aside to" << aside.value_or(QString()) << "and started empty";
        if (!aside) {
            return fail(FailureKind::Cache, QStringLiteral("Cannot open the box \"%1\": %2").arg(name, aside.error().message));
        }
        connection = Connection::open(path, formatVersion);
    }
    if (!connection) {
        return fail(FailureKind::Cache, QStringLiteral("Cannot open the box \"%1\": %2").arg(name, connection.error().text));
    }
    return std::unique_ptr<BoxDatabase>(
        new BoxDatabase(std::move(name), std::move(path), formatVersion, std::move(*connection)));
}

BoxDatabase::BoxDatabase(QString name, QString path, int formatVersion, std::unique_ptr<Connection> connection)
    : name_(std::move(name)), path_(std::move(path)), formatVersion_(formatVersion), connection_(std::move(connection))
{
}

BoxDatabase::~BoxDatabase() = default;

Result<std::optional<Json>> BoxDatabase::get(const QString& key)
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    const auto text = connection_->get(key);
    if (!text) {
        return std::unexpected(reportFailure(text.error().code, text.error().text, "read from").error());
    }
    if (!*text) {
        return std::nullopt;
    }
    return decode(key, **text);
}

Result<BoxValues> BoxDatabase::getMany(const std::vector<QString>& keys)
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    auto failed = [this](const SqliteError& error) {
        connection_->rollback();
        return std::unexpected(reportFailure(error.code, error.text, "read from").error());
    };
    if (auto begun = connection_->beginRead(); !begun) {
        return failed(begun.error());
    }
    BoxValues values;
    for (const QString& key : keys) {
        const auto text = connection_->get(key);
        if (!text) {
            return failed(text.error());
        }
        if (*text) {
            auto value = decode(key, **text);
            if (!value) {
                return std::unexpected(value.error());
            }
            values.emplace(key, std::move(*value));
        }
    }
    // Nothing was written: ending the read cannot fail in a way that matters.
    connection_->rollback();
    return values;
}

Result<void> BoxDatabase::update(const QString& key,
                                 const std::function<std::optional<Json>(std::optional<Json>)>& change)
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    auto failed = [this](const SqliteError& error) {
        connection_->rollback();
        return reportFailure(error.code, error.text, "update");
    };
    if (auto begun = connection_->begin(); !begun) {
        return failed(begun.error());
    }
    const auto text = connection_->get(key);
    if (!text) {
        return failed(text.error());
    }
    std::optional<Json> current;
    if (*text) {
        auto value = decode(key, **text);
        if (!value) {
            return std::unexpected(value.error());
        }
        current = std::move(*value);
    }
    std::optional<Json> next;
    try {
        next = change(std::move(current));
    } catch (...) {
        connection_->rollback();
        return fail(FailureKind::Cache, QStringLiteral("The change of \"%1\" in the box \"%2\" failed: %3")
                                            .arg(key, name_, errorText(std::current_exception())));
    }
    const auto written = next ? connection_->put(key, json::toBytes(*next)) : connection_->remove(key);
    if (!written) {
        return failed(written.error());
    }
    if (auto committed = connection_->commit(); !committed) {
        return failed(committed.error());
    }
    return {};
}

namespace {

// Thrown through a transaction's own code when its reader failed; the failure itself is kept aside.
struct TransactionReadFailed {};

} // namespace

BoxReader BoxDatabase::readerInTransaction(std::optional<Failure>& failure, const char* action)
{
    return [this, &failure, action](const QString& key) -> std::optional<Json> {
        const auto text = connection_->get(key);
        if (!text) {
            connection_->rollback();
            failure = reportFailure(text.error().code, text.error().text, action).error();
            throw TransactionReadFailed{};
        }
        if (!*text) {
            return std::nullopt;
        }
        auto value = decode(key, **text); // a damaged value recovers the box and ends the transaction
        if (!value) {
            failure = value.error();
            throw TransactionReadFailed{};
        }
        return std::move(*value);
    };
}

Result<void> BoxDatabase::transact(const std::function<BoxBatch(const BoxReader&)>& change)
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    auto failed = [this](const SqliteError& error) {
        connection_->rollback();
        return reportFailure(error.code, error.text, "update");
    };
    if (auto begun = connection_->begin(); !begun) {
        return failed(begun.error());
    }
    std::optional<Failure> readFailure;
    BoxBatch batch;
    try {
        batch = change(readerInTransaction(readFailure, "update"));
    } catch (...) {
        if (readFailure) {
            return std::unexpected(*readFailure); // the transaction ended with the failed read
        }
        connection_->rollback();
        return fail(FailureKind::Cache, QStringLiteral("A change in the box \"%1\" failed: %2")
                                            .arg(name_, errorText(std::current_exception())));
    }
    if (readFailure) {
        return std::unexpected(*readFailure); // a change that swallowed its failed read writes nothing
    }
    for (const auto& operation : batch.operations()) {
        const auto written = operation.value ? connection_->put(operation.key, json::toBytes(*operation.value))
                                             : connection_->remove(operation.key);
        if (!written) {
            return failed(written.error());
        }
    }
    if (auto committed = connection_->commit(); !committed) {
        return failed(committed.error());
    }
    return {};
}

Result<void> BoxDatabase::read(const std::function<void(const BoxReader&)>& reading)
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    if (auto begun = connection_->beginRead(); !begun) {
        connection_->rollback();
        return reportFailure(begun.error().code, begun.error().text, "read from");
    }
    std::optional<Failure> readFailure;
    try {
        reading(readerInTransaction(readFailure, "read from"));
    } catch (...) {
        if (readFailure) {
            return std::unexpected(*readFailure);
        }
        connection_->rollback();
        return fail(FailureKind::Cache, QStringLiteral("A read of the box \"%1\" failed: %2")
                                            .arg(name_, errorText(std::current_exception())));
    }
    if (readFailure) {
        return std::unexpected(*readFailure);
    }
    // Nothing was written: ending the read cannot fail in a way that matters.
    connection_->rollback();
    return {};
}

Result<Json> BoxDatabase::decode(const QString& key, const QByteArray& text)
{
    // Values come from a file anyone with the user's rights can change: they are read like any text from outside.
    auto value = json::parse(std::string_view(text.constData(), size_t(text.size())));
    if (!value) {
        // We never write such a value, so the file was damaged or tampered with.
        connection_->rollback();
        const QString damage = QStringLiteral("unreadable value under \"%1\": %2").arg(key, value.error().message);
        return std::unexpected(recover(damage).error());
    }
    return std::move(*value);
}

Result<void> BoxDatabase::put(const QString& key, const Json& value)
{
    BoxBatch batch;
    batch.put(key, value);
    return write(batch);
}

Result<void> BoxDatabase::remove(const QString& key)
{
    BoxBatch batch;
    batch.remove(key);
    return write(batch);
}

Result<void> BoxDatabase::clear()
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    if (auto cleared = connection_->clear(); !cleared) {
        return reportFailure(cleared.error().code, cleared.error().text, "clear");
    }
    return {};
}

Result<void> BoxDatabase::write(const BoxBatch& batch)
{
    if (!connection_) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" is not open").arg(name_));
    }
    // Serialised before the transaction starts, so the write lock is held only for the writes.
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(batch.operations().size());
    for (const auto& operation : batch.operations()) {
        texts.push_back(operation.value ? std::optional(json::toBytes(*operation.value)) : std::nullopt);
    }
    auto rollBackWith = [this](const SqliteError& error) {
        connection_->rollback();
        return reportFailure(error.code, error.text, "write to");
    };
    if (auto begun = connection_->begin(); !begun) {
        return rollBackWith(begun.error());
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& key = batch.operations()[i].key;
        const auto written = texts[i] ? connection_->put(key, *texts[i]) : connection_->remove(key);
        if (!written) {
            return rollBackWith(written.error());
        }
    }
    if (auto committed = connection_->commit(); !committed) {
        return rollBackWith(committed.error());
    }
    return {};
}

Result<void> BoxDatabase::deleteAndRecreate()
{
    connection_.reset();
    for (const QString& file : {path_, fileOf(path_, "-wal"), fileOf(path_, "-shm")}) {
        if (QFile::exists(file) && !QFile::remove(file)) {
            return fail(FailureKind::Cache, QStringLiteral("Cannot delete the box \"%1\"").arg(name_));
        }
    }
    auto connection = Connection::open(path_, formatVersion_);
    if (!connection) {
        return fail(FailureKind::Cache, QStringLiteral("Cannot open the box \"%1\": %2").arg(name_, connection.error().text));
    }
    connection_ = std::move(*connection);
    qCInfo(lcBoxStore).noquote() << "[BoxStore] Box" << name_ << "deleted and recreated empty";
    return {};
}

Result<void> BoxDatabase::reportFailure(int code, const QString& text, const char* action)
{
    if (isDamage(code)) {
        return recover(text);
    }
    return fail(FailureKind::Cache, QStringLiteral("Cannot %1 the box \"%2\": %3").arg(QLatin1String(action), name_, text));
}

// Damage found while in use: the box starts again empty and this one call fails.
Result<void> BoxDatabase::recover(const QString& damage)
{
    connection_.reset();
    const auto aside = moveAside(path_);
    qCWarning(lcBoxStore).noquote() << "[BoxStore] Box" << name_ << "is damaged (" + damage + "); moved aside to"
                                    << aside.value_or(QString()) << "and started empty";
    if (aside) {
        if (auto connection = Connection::open(path_, formatVersion_)) {
            connection_ = std::move(*connection);
        }
    }
    return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" was damaged and has been emptied").arg(name_));
}

} // namespace velmora
