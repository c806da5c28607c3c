#pragma once

#include "records/record_types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velmora::standin {

class Clock;
class SqliteDatabase;

enum class RecordOperation { Create, Write, Unlink };

// One change made through the store. `records` holds the records as they are after a create or a
// write, and as they were before an unlink, so a listener can tell whom the change concerns.
struct RecordChange {
    std::string model;
    RecordOperation operation;
    RecordIds ids;
    std::vector<Json> records;
};

// The records of every model, kept in the stand-in's database. A record is a JSON object keyed by
// field name with its "id"; the store stamps "create_date" and "write_date" in the server's text
// form (UTC) unless the values carry their own. Ids come from a per-model sequence and are never
// reused. Not thread-safe: the server uses it from its one event-loop thread.
class RecordStore {
public:
    using ChangeListener = std::function<void(const RecordChange&)>;

    // Creates its tables when missing; throws std::runtime_error when it cannot.
    RecordStore(SqliteDatabase& database, const Clock& clock);
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Creates a record from a JSON object of values and returns its id.
    RecordId create(const std::string& model, Json values);
    // Merges the values into each record (members replaced one by one); a missing id throws
    // the server's MissingError and changes nothing.
    void write(const std::string& model, const RecordIds& ids, const Json& values);
    // Deletes the records; ids that do not exist are ignored.
    void unlink(const std::string& model, const RecordIds& ids);

    std::optional<Json> find(const std::string& model, RecordId id) const;
    // The existing records among the ids, in the order asked.
    std::vector<Json> read(const std::string& model, const RecordIds& ids) const;
    // Every record of the model, by ascending id.
    std::vector<Json> all(const std::string& model) const;

    // Listeners hear every change once it is committed.
    void onChange(ChangeListener listener);

    // Runs the work in one transaction: everything or nothing is stored, and the changes are
    // announced once the outermost call of the store returns. Calls nest.
    void transaction(const std::function<void()>& work);

    // The current time as the store stamps it ("YYYY-MM-DD HH:MM:SS", UTC).
    std::string now() const;

private:
    // A stored record's text and its parsed form, so unchanged records are not parsed again.
    struct Parsed {
        std::string text;
        Json record;
    };

    const Json& parsed(const std::string& model, RecordId id, std::string text) const;
    RecordId nextId(const std::string& model);
    void save(const std::string& model, const Json& record);

    SqliteDatabase& database_;
    const Clock& clock_;
    std::vector<ChangeListener> listeners_;
    mutable std::map<std::string, std::map<RecordId, Parsed>, std::less<>> parsed_;
    int transactionDepth_ = 0;
    std::vector<RecordChange> pending_;
};

} // namespace velmora::standin
