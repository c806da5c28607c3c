#include "records/record_store.h"

#include "rpc_error.h"

#include <QDateTime>

#include <sqlite3.h>

#include <stdexcept>

namespace velmora::standin {

namespace {

// One prepared statement; every value reaches SQLite through a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("record store: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text)
    {
        check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int index, RecordId value)
    {
        check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("record store: ") + sqlite3_errmsg(db_));
        }
        return false;
    }
    RecordId integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK) {
            throw std::runtime_error(std::string("record store: ") + sqlite3_errmsg(db_));
        }
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr int kSchemaVersion = 1;

std::string utcNow()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace

std::string_view operationName(RecordOperation operation)
{
    switch (operation) {
    case RecordOperation::Create:
        return "create";
    case RecordOperation::Write:
        return "write";
    case RecordOperation::Unlink:
        return "unlink";
    }
    return "write";
}

RecordStore::RecordStore(const std::string& databasePath) : clock_(utcNow)
{
    if (sqlite3_open_v2(databasePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("record store: cannot open " + databasePath + ": " + message);
    }
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    Statement version(db_, "PRAGMA user_version");
    version.step();
    if (version.integer(0) < kSchemaVersion) {
        transaction([this] {
            exec("CREATE TABLE IF NOT EXISTS records (model TEXT NOT NULL, id INTEGER NOT NULL, "
                 "data TEXT NOT NULL, PRIMARY KEY (model, id)) WITHOUT ROWID");
            exec("CREATE TABLE IF NOT EXISTS sequences (model TEXT PRIMARY KEY, last_id INTEGER NOT NULL)");
            exec("PRAGMA user_version = 1");
        });
    }
}

RecordStore::~RecordStore()
{
    sqlite3_close(db_);
}

void RecordStore::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("record store: " + message);
    }
}

void RecordStore::transaction(const std::function<void()>& work)
{
    if (transactionDepth_ == 0) {
        exec("BEGIN IMMEDIATE");
    }
    ++transactionDepth_;
    try {
        work();
    } catch (...) {
        if (--transactionDepth_ == 0) {
            exec("ROLLBACK");
            pending_.clear();
            cache_.clear(); // the cache may hold rolled-back values: read again from the file
        }
        throw;
    }
    if (--transactionDepth_ == 0) {
        exec("COMMIT");
        auto changes = std::move(pending_);
        pending_.clear();
        for (const auto& change : changes) {
            for (const auto& listener : listeners_) {
                listener(change);
            }
        }
    }
}

RecordStore::ModelRecords& RecordStore::cached(const std::string& model) const
{
    if (auto it = cache_.find(model); it != cache_.end()) {
        return it->second;
    }
    ModelRecords records;
    Statement select(db_, "SELECT id, data FROM records WHERE model = ?1");
    select.bind(1, model);
    while (select.step()) {
        records.emplace(select.integer(0), Json::parse(select.text(1)));
    }
    return cache_.emplace(model, std::move(records)).first->second;
}

RecordId RecordStore::nextId(const std::string& model)
{
    Statement upsert(db_, "INSERT INTO sequences (model, last_id) VALUES (?1, 1) "
                          "ON CONFLICT (model) DO UPDATE SET last_id = last_id + 1 RETURNING last_id");
    upsert.bind(1, model);
    upsert.step();
    const RecordId id = upsert.integer(0);
    while (upsert.step()) {
    }
    return id;
}

void RecordStore::save(const std::string& model, const Json& record)
{
    Statement upsert(db_, "INSERT INTO records (model, id, data) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (model, id) DO UPDATE SET data = excluded.data");
    upsert.bind(1, model).bind(2, record.at("id").get<RecordId>()).bind(3, record.dump());
    upsert.step();
}

void RecordStore::announce(RecordChange change)
{
    pending_.push_back(std::move(change));
}

RecordId RecordStore::create(const std::string& model, Json values)
{
    if (!values.is_object()) {
        throw std::invalid_argument("record store: the values of a new " + model + " record must be an object");
    }
    RecordId id = 0;
    transaction([&] {
        id = nextId(model);
        Json record = {{"id", id}};
        for (auto& [field, value] : values.items()) {
            if (field != "id") {
                record[field] = std::move(value);
            }
        }
        const std::string stamp = now();
        if (!record.contains("create_date")) {
            record["create_date"] = stamp;
        }
        if (!record.contains("write_date")) {
            record["write_date"] = record["create_date"];
        }
        save(model, record);
        cached(model)[id] = record;
        announce({model, RecordOperation::Create, {id}, {record}});
    });
    return id;
}

void RecordStore::write(const std::string& model, const RecordIds& ids, const Json& values)
{
    if (!values.is_object()) {
        throw std::invalid_argument("record store: the values written on " + model + " must be an object");
    }
    transaction([&] {
        auto& records = cached(model);
        for (const RecordId id : ids) {
            if (!records.contains(id)) {
                throw rpc_errors::missingRecord("Record does not exist or has been deleted. (Records: " + model + ")");
            }
        }
        const std::string stamp = now();
        std::vector<Json> written;
        for (const RecordId id : ids) {
            Json record = records.at(id);
            for (const auto& [field, value] : values.items()) {
                if (field != "id") {
                    record[field] = value;
                }
            }
            if (!values.contains("write_date")) {
                record["write_date"] = stamp;
            }
            save(model, record);
            records[id] = record;
            written.push_back(std::move(record));
        }
        announce({model, RecordOperation::Write, ids, std::move(written)});
    });
}

void RecordStore::unlink(const std::string& model, const RecordIds& ids)
{
    transaction([&] {
        auto& records = cached(model);
        RecordIds removedIds;
        std::vector<Json> removed;
        for (const RecordId id : ids) {
            auto it = records.find(id);
            if (it == records.end()) {
                continue;
            }
            Statement remove(db_, "DELETE FROM records WHERE model = ?1 AND id = ?2");
            remove.bind(1, model).bind(2, id);
            remove.step();
            removedIds.push_back(id);
            removed.push_back(std::move(it->second));
            records.erase(it);
        }
        if (!removedIds.empty()) {
            announce({model, RecordOperation::Unlink, std::move(removedIds), std::move(removed)});
        }
    });
}

std::optional<Json> RecordStore::find(const std::string& model, RecordId id) const
{
    const auto& records = cached(model);
    if (auto it = records.find(id); it != records.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::vector<Json> RecordStore::read(const std::string& model, const RecordIds& ids) const
{
    const auto& records = cached(model);
    std::vector<Json> found;
    for (const RecordId id : ids) {
        if (auto it = records.find(id); it != records.end()) {
            found.push_back(it->second);
        }
    }
    return found;
}

std::vector<Json> RecordStore::all(const std::string& model) const
{
    std::vector<Json> records;
    for (const auto& [id, record] : cached(model)) {
        records.push_back(record);
    }
    return records;
}

bool RecordStore::empty() const
{
    Statement any(db_, "SELECT 1 FROM records LIMIT 1");
    return !any.step();
}

void RecordStore::onChange(ChangeListener listener)
{
    listeners_.push_back(std::move(listener));
}

std::string RecordStore::now() const
{
    return clock_();
}

void RecordStore::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

} // namespace velmora::standin
