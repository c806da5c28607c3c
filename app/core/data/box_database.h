#pragma once

#include "core/data/box_batch.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcBoxStore)

// Several values of one box, read together; a key that holds nothing is not in the map.
using BoxValues = std::map<QString, Json>;

// Reads one key inside a transaction: none when the key holds nothing. A value that cannot be read (or a
// failing file) ends the whole transaction; code given a reader lets its exceptions pass.
using BoxReader = std::function<std::optional<Json>(const QString& key)>;

// The suffix of a box file that recovery moved aside ("chatBox.box.damaged-20260101-101010-000").
inline constexpr auto kSetAsideSuffix = ".damaged-";

// One box file, read and written synchronously: the SQLite side of a Box. One thread at a time.
// Values are stored as JSON text, so they come back as they went in, member order included.
// A file that cannot be read as a box (damaged, truncated, another format) is moved aside and the box
// starts again empty: a bad cache costs a server request, never the start of the application.
// The file records the format version of its values (PRAGMA user_version): a file of another version
// is emptied when it opens, so values written in an older form are never read as the new one. A file
// that records none yet (new, or written before versions were recorded) takes the current one.
class BoxDatabase {
public:
    static Result<std::unique_ptr<BoxDatabase>> open(QString name, QString path, int formatVersion = 1);
    ~BoxDatabase();

    BoxDatabase(const BoxDatabase&) = delete;
    BoxDatabase& operator=(const BoxDatabase&) = delete;

    Result<std::optional<Json>> get(const QString& key);
    // The values under the keys, in one read transaction. A value that cannot be read is damage, as
    // for get().
    Result<BoxValues> getMany(const std::vector<QString>& keys);
    // Reads the value under the key (none when absent), and writes what `change` makes of it (none
    // removes the key), in one transaction. A `change` that throws changes nothing.
    Result<void> update(const QString& key, const std::function<std::optional<Json>(std::optional<Json>)>& change);
    // Reads the keys `change` asks for and writes the batch it returns, in one transaction: for a
    // record kept under several keys. A `change` that throws writes nothing.
    Result<void> transact(const std::function<BoxBatch(const BoxReader&)>& change);
    // Reads the keys `reading` asks for in one read transaction, so they all come from one state of the box.
    Result<void> read(const std::function<void(const BoxReader&)>& reading);
    Result<void> put(const QString& key, const Json& value);
    Result<void> remove(const QString& key);
    Result<void> clear();
    Result<void> write(const BoxBatch& batch);

    // Closes the file, deletes it and starts an empty one: the way out when even clearing fails.
    Result<void> deleteAndRecreate();

private:
    class Connection;

    BoxDatabase(QString name, QString path, int formatVersion, std::unique_ptr<Connection> connection);

    // The value of stored text. Text we never write is damage: the box is recovered and this call fails.
    Result<Json> decode(const QString& key, const QByteArray& text);
    // The reader of a running transaction; a failure it meets is kept in `failure` and ends the transaction.
    BoxReader readerInTransaction(std::optional<Failure>& failure, const char* action);

    Result<void> reportFailure(int code, const QString& text, const char* action);
    Result<void> recover(const QString& damage);

    QString name_;
    QString path_;
    int formatVersion_;
    std::unique_ptr<Connection> connection_;
};

} // namespace velmora
