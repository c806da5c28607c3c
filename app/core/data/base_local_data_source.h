#pragma once

#include "core/data/box_batch.h"
#include "core/data/box_database.h"
#include "core/data/keyed_lock.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// What the box says of a cached list ("slug"), with the values it is kept under, as fetchData reads
// them in one visit to the box.
struct CachedSlug {
    // Fetched from the server less than an hour ago (an hour exactly included).
    bool fresh = false;
    // The query hash of that fetch; none when there was none.
    std::optional<QString> queryHash;
    // The "offset" of that query; 0 when there was none.
    qint64 lastOffset = 0;
    // The values under the keys asked for; a key that holds nothing (or nothing readable) is missing.
    BoxValues values;
};

// The base of every feature's local data source: one box, and the keys that say which query each
// cached list ("slug") was last fetched with, at which offset and when. A feature's own interface
// extends it virtually, so its implementation can extend BaseLocalDataSourceImpl beside it.
class BaseLocalDataSource {
public:
    virtual ~BaseLocalDataSource() = default;

    // The box's value under the key, or none.
    virtual QCoro::Task<Result<std::optional<Json>>> get(QString key) = 0;
    // Writes the value under the key; with hash, the query hash of the value instead (a map).
    virtual QCoro::Task<Result<void>> set(QString key, Json value, bool hash = false) = 0;
    // Records the query the slug was fetched with: writes the query's hash under slug + "_domain".
    virtual QCoro::Task<Result<void>> setlastDomain(QString slug, Json query) = 0;
    // True when the slug was last fetched with this query (same content, in any member order): its
    // cached list answers this query.
    virtual QCoro::Task<Result<bool>> doesDomainExist(QString slug, Json domain) = 0;
    virtual QCoro::Task<Result<void>> setLastOffset(QString slug, qint64 offset) = 0;
    // 0 when the slug has none.
    virtual QCoro::Task<Result<qint64>> getLastOffset(QString slug) = 0;
    virtual QCoro::Task<Result<void>> setLastUpdate(QString slug, qint64 millis) = 0;
    // True when the slug's cached list is too old to answer (fetched more than an hour ago, or never):
    // the server must be asked.
    virtual QCoro::Task<Result<bool>> forceRemote(QString slug) = 0;

    // The slug's three keys and the values under `keys`, read together in one visit to the box.
    virtual QCoro::Task<Result<CachedSlug>> readSlug(QString slug, std::vector<QString> keys) = 0;

    // Held by fetchData for a whole read-or-fetch of the slug, so fetches of one slug take turns.
    virtual KeyedLock::Acquire lockSlug(QString slug) = 0;
    // The box's clear count (Box::generation): a fetch notes it when it starts, and its answer is not
    // cached when a sign-out cleared the box meanwhile.
    virtual quint64 generation() const = 0;
    // Adds the slug's keys for a server fetch of the query, made now, to the batch.
    virtual Result<void> recordFetch(BoxBatch& batch, const QString& slug, const Json& query) const = 0;
    // All of the batch in one transaction.
    virtual QCoro::Task<Result<void>> write(BoxBatch batch) = 0;
};

// The "offset" member of a query; 0 when it has none.
Result<qint64> queryOffset(const Json& query);

} // namespace velmora
