#include "core/data/box_database.h"

#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include <expected>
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

bool isDamage(int code)
{
    for (int damaged : kDamaged) {
        if ((code & 0xff) == damaged) {
            return true;
        }
    }
    return false;
}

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

} // namespace

// An open SQLite connection to one box file with its prepared statements.
class BoxDatabase::Connection {
public:
    static SqlResult<std::unique_ptr<Connection>> open(const QString& path)
    {
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        auto connection = std::unique_ptr<Connection>(new Connection(handle));
        if (rc != SQLITE_OK) {
            return std::unexpected(connection->lastError(rc));
        }
        // Before the log files exist: SQLite gives them the permissions of the box file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (auto prepared = connection->prepare(); !prepared) {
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
    SqlResult<void> commit() { return run(commit_); }
    void rollback()
    {
        if (!sqlite3_get_autocommit(db_)) {
            run(rollback_);
        }
    }

private:
    explicit Connection(sqlite3* db) : db_(db) {}

    SqlResult<void> prepare()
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
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        for (const auto& [statement, sql] : statements) {
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            *statement = Statement(raw);
            if (rc != SQLITE_OK) {
                // A file of ours whose table lost its shape is as unusable as a damaged one.
                return std::unexpected(SqliteError{SQLITE_NOTADB, lastError(rc).text});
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
        return exec("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT)");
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
    Statement get_, put_, remove_, clear_, begin_, commit_, rollback_;
};

namespace {

// Moves a box file that cannot be read out of the way, keeping it (and its log) for a person to look at.
Result<QString> moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    }
    if (QFile::exists(path) && !QFile::rename(path, aside)) {
        return fail(FailureKind::Cache, QStringLiteral("cannot move the damaged file aside"));
    }
    QFile::rename(fileOf(path, "-wal"), fileOf(aside, "-wal"));
    QFile::remove(fileOf(path, "-shm"));
    return aside;
}

} // namespace

Result<std::unique_ptr<BoxDatabase>> BoxDatabase::open(QString name, QString path)
{
    auto connection = Connection::open(path);
    if (!connection && isDamage(connection.error().code)) {
        const auto aside = moveAside(path);
        qCWarning(lcBoxStore).noquote() << "[BoxStore] Box" << name << "could not be read (" + connection.error().text
                                               + "); moved aside to" << aside.value_or(QString()) << "and started empty";
        if (!aside) {
            return fail(FailureKind::Cache, QStringLiteral("Cannot open the box \"%1\": %2").arg(name, aside.error().message));
        }
        connection = Connection::open(path);
    }
    if (!connection) {
        return fail(FailureKind::Cache, QStringLiteral("Cannot open the box \"%1\": %2").arg(name, connection.error().text));
    }
    return std::unique_ptr<BoxDatabase>(new BoxDatabase(std::move(name), std::move(path), std::move(*connection)));
}

BoxDatabase::BoxDatabase(QString name, QString path, std::unique_ptr<Connection> connection)
    : name_(std::move(name)), path_(std::move(path)), connection_(std::move(connection))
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
    Json value = Json::parse(std::string_view((*text)->constData(), size_t((*text)->size())), nullptr, false);
    if (value.is_discarded()) {
        return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" holds an unreadable value under \"%2\"").arg(name_, key));
    }
    return value;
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
    auto connection = Connection::open(path_);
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
        if (auto connection = Connection::open(path_)) {
            connection_ = std::move(*connection);
        }
    }
    return fail(FailureKind::Cache, QStringLiteral("The box \"%1\" was damaged and has been emptied").arg(name_));
}

} // namespace velmora
