#pragma once

#include "core/data/box_batch.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QLoggingCategory>
#include <QString>

#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcBoxStore)

// One box file, read and written synchronously: the SQLite side of a Box. One thread at a time.
// Values are stored as JSON text, so they come back as they went in, member order included.
// A file that cannot be read as a box (damaged, truncated, another format) is moved aside and the box
// starts again empty: a bad cache costs a server request, never the start of the application.
class BoxDatabase {
public:
    static Result<std::unique_ptr<BoxDatabase>> open(QString name, QString path);
    ~BoxDatabase();

    BoxDatabase(const BoxDatabase&) = delete;
    BoxDatabase& operator=(const BoxDatabase&) = delete;

    Result<std::optional<Json>> get(const QString& key);
    Result<void> put(const QString& key, const Json& value);
    Result<void> remove(const QString& key);
    Result<void> clear();
    Result<void> write(const BoxBatch& batch);

    // Closes the file, deletes it and starts an empty one: the way out when even clearing fails.
    Result<void> deleteAndRecreate();

private:
    class Connection;

    BoxDatabase(QString name, QString path, std::unique_ptr<Connection> connection);

    Result<void> reportFailure(int code, const QString& text, const char* action);
    Result<void> recover(const QString& damage);

    QString name_;
    QString path_;
    std::unique_ptr<Connection> connection_;
};

} // namespace velmora
