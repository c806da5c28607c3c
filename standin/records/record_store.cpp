/*
 * Keeps records as JSON text in one SQLite table and tells listeners about changes after they are
 * committed. Each changing call runs in a transaction and adds its change to a pending list, which
 * is handed out when the outermost transaction ends. Reads fetch the stored text and reuse the
 * parsed form while that text is the same.
 */
#include "records/record_store.h"

#include "clock.h"
#include "rpc_error.h"
#include "storage/sqlite_database.h"

#include <QDateTime>

#include <stdexcept>

namespace velmora::standin {

RecordStore::RecordStore(SqliteDatabase& database, const Clock& clock) : database_(database), clock_(clock)
{
    // The last id is kept apart from the records, so deleting the newest record does not free its
    // number.
    database_.exec("CREATE TABLE IF NOT EXISTS records (model TEXT NOT NULL, id INTEGER NOT NULL, "
                   "data TEXT NOT NULL, PRIMARY KEY (model, id)) WITHOUT ROWID;"
                   "CREATE TABLE IF NOT EXISTS record_sequences (model TEXT PRIMARY KEY, last_id INTEGER NOT NULL);");
}

void RecordStore::transaction(const std::function<void()>& work)
{
    ++transactionDepth_;
    try {
        database_.transaction(work);
    } catch (...) {
        if (--transactionDepth_ == 0) {
            pending_.clear();
        }
        throw;
    }
    if (--transactionDepth_ == 0) {
        // The list is emptied before any listener runs, so a listener may change the store itself:
        // its change starts a new outermost transaction and is announced without repeating these.
        // Listeners must not be added during the loop, as that could invalidate it.
        const auto changes = std::exchange(pending_, {});
        for (const auto& change : changes) {
            for (const auto& listener : listeners_) {
                listener(change);
            }
        }
    }
}

const Json& RecordStore::parsed(const std::string& model, RecordId id, std::string text) const
{
    auto& entry = parsed_[model][id];
    // Comparing the text keeps the cache right without any notice from save or from a rollback.
    // Parsing comes before the move, which would empty the text, and a parse that throws leaves
    // the earlier pair in place.
    if (entry.text != text || entry.record.is_null()) {
        entry.record = Json::parse(text);
        entry.text = std::move(text);
    }
    return entry.record;
}

RecordId RecordStore::nextId(const std::string& model)
{
    // The first id of a model is 1; after that the stored number is raised and returned in a
    // single statement.
    auto upsert = database_.query("INSERT INTO record_sequences (model, last_id) VALUES (?1, 1) "
                                  "ON CONFLICT (model) DO UPDATE SET last_id = last_id + 1 RETURNING last_id",
                                  model);
    upsert.step();
    const RecordId id = upsert.integer(0);
    // SQLite treats a writing statement as running until it is stepped to its end or reset, and
    // will not commit while one is.
    while (upsert.step()) {
    }
    return id;
}

void RecordStore::save(const std::string& model, const Json& record)
{
    database_.run("INSERT INTO records (model, id, data) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (model, id) DO UPDATE SET data = excluded.data",
                  model, record.at("id").get<RecordId>(), record.dump());
}

RecordId RecordStore::create(const std::string& model, Json values)
{
    if (!values.is_object()) {
        throw std::invalid_argument("record store: the values of a new " + model + " record must be an object");
    }
    RecordId id = 0;
    // The id is taken inside the transaction, so a failed create undoes the step of the sequence
    // together with the record.
    transaction([&] {
        id = nextId(model);
        Json record = {{"id", id}};
        for (auto& [field, value] : values.items()) {
            // An "id" among the values is ignored; the sequence alone decides it.
            if (field != "id") {
                record[field] = std::move(value);
            }
        }
        if (!record.contains("create_date")) {
            record["create_date"] = now();
        }
        // Copied from the creation date rather than read from the clock again, so a new record
        // that brings only its own "create_date" carries the same time in both.
        if (!record.contains("write_date")) {
            record["write_date"] = record["create_date"];
        }
        save(model, record);
        pending_.push_back({model, RecordOperation::Create, {id}, {std::move(record)}});
    });
    return id;
}

void RecordStore::write(const std::string& model, const RecordIds& ids, const Json& values)
{
    if (!values.is_object()) {
        throw std::invalid_argument("record store: the values written on " + model + " must be an object");
    }
    transaction([&] {
        std::vector<Json> written = read(model, ids);
        // One record comes back per existing id, so ids 3 and 9 with 9 missing give one record for
        // two ids, and the call fails before anything is saved.
        if (written.size() != ids.size()) {
            throw rpc_errors::missingRecord("Record does not exist or has been deleted. (Records: " + model + ")");
        }
        const std::string stamp = now();
        for (auto& record : written) {
            for (const auto& [field, value] : values.items()) {
                if (field != "id") {
                    // A value replaces the whole member: a list or nested object is not merged
                    // with the stored one.
                    record[field] = value;
                }
            }
            if (!values.contains("write_date")) {
                record["write_date"] = stamp;
            }
            save(model, record);
        }
        pending_.push_back({model, RecordOperation::Write, ids, std::move(written)});
    });
}

void RecordStore::unlink(const std::string& model, const RecordIds& ids)
{
    transaction([&] {
        RecordIds removedIds;
        std::vector<Json> removed;
        for (auto& record : read(model, ids)) {
            const RecordId id = record.at("id").get<RecordId>();
            database_.run("DELETE FROM records WHERE model = ?1 AND id = ?2", model, id);
            // The record in hand is a copy, so dropping the cache entry leaves it whole for the
            // listeners.
            parsed_[model].erase(id);
            removedIds.push_back(id);
            removed.push_back(std::move(record));
        }
        // If none of the ids existed there is nothing to tell, and listeners are not called with
        // an empty change.
        if (!removedIds.empty()) {
            pending_.push_back({model, RecordOperation::Unlink, std::move(removedIds), std::move(removed)});
        }
    });
}

std::optional<Json> RecordStore::find(const std::string& model, RecordId id) const
{
    auto row = database_.query("SELECT data FROM records WHERE model = ?1 AND id = ?2", model, id);
    if (!row.step()) {
        return std::nullopt;
    }
    return parsed(model, id, row.text(0));
}

std::vector<Json> RecordStore::read(const std::string& model, const RecordIds& ids) const
{
    std::vector<Json> found;
    for (const RecordId id : ids) {
        if (auto record = find(model, id)) {
            found.push_back(std::move(*record));
        }
    }
    return found;
}

std::vector<Json> RecordStore::all(const std::string& model) const
{
    std::vector<Json> records;
    auto rows = database_.query("SELECT id, data FROM records WHERE model = ?1 ORDER BY id", model);
    while (rows.step()) {
        // Every row's text is still fetched from the database; an unchanged record is only spared
        // the parsing.
        records.push_back(parsed(model, rows.integer(0), rows.text(1)));
    }
    return records;
}

void RecordStore::onChange(ChangeListener listener)
{
    listeners_.push_back(std::move(listener));
}

std::string RecordStore::now() const
{
    // The clock counts seconds with a fraction, which the text form cuts off: 86400.75 becomes
    // 86400750 ms and then "1970-01-02 00:00:00". In this form, text order is also time order.
    const auto msecs = static_cast<qint64>(clock_.now() * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace velmora::standin
