#pragma once

#include "core/data/base_local_data_source.h"
#include "core/data/box_batch.h"
#include "core/data/generate_hash.h"
#include "core/error/exceptions.h"
#include "core/error/failure.h"
#include "core/utils/json.h"
#include "core/utils/json_reading.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// What fetchData needs to answer one list, named at the call site:
//   fetchData<Courses>({.slug = "courses", .localDataSource = local, .query = query, ...})
// A list of records kept under one key has a shorter form: fetchCachedList below.
template <class T>
struct FetchDataRequest {
    // Names the cached list in its feature's box.
    QString slug;
    std::shared_ptr<BaseLocalDataSource> localDataSource;
    // The parameters of the list (a map); only its hash and its "offset" are read here.
    Json query = Json::object();
    // Ask the server whatever the age of the cached list.
    bool force = false;
    // The server's answer; it throws on failure (the remote data source's ServerException).
    std::function<QCoro::Task<T>()> remoteFetch;
    // The keys the cached answer is kept under: read with the slug's own keys in one visit to the box.
    std::vector<QString> cachedKeys;
    // The cached answer from the values under cachedKeys (a key that holds nothing is missing; the
    // values are its to move from); none when the box holds no answer. It may throw (a value of an
    // older form): that is a miss.
    std::function<std::optional<T>(BoxValues&)> localRead;
    // Adds the writes that cache a server answer; they land in one transaction with the slug's keys.
    std::function<void(const T&, BoxBatch&)> localSave;
};

namespace fetch_data_detail {
// One log line for a cached answer that could not be read (outside the template: coroutine frames
// hold no logging state).
void logUnreadable(const QString& slug, const QString& why);
} // namespace fetch_data_detail

// The one cache-or-remote policy of every repository. The cached answer is given while the same query
// was fetched less than an hour ago (and no further than this offset) and the box still holds it;
// otherwise the server is asked and its answer saved with the query's hash, offset and time.
// Calls for one slug take turns, so a query's records are never stored under another query's hash.
// A cached answer that cannot be read (or a box that cannot be read) is a miss: logged, and fetched
// again. An answer that arrives after the box was cleared (a sign-out while it was fetched) is
// returned but not cached: the next person is never served it.
// Never throws: every error is a Failure. A server-side failure (a ServerException) is reported as
// unexpected, so the screen shows the one generic sentence for a list that could not be fetched; the
// cause stays in the message for the log.
template <class T>
QCoro::Task<Result<T>> fetchData(FetchDataRequest<T> request)
{
    try {
        BaseLocalDataSource& local = *request.localDataSource;
        const quint64 generation = local.generation();
        const QString& slug = request.slug;
        const auto offset = queryOffset(request.query);
        if (!offset) {
            co_return std::unexpected(offset.error());
        }
        const auto turn = co_await local.lockSlug(slug);

        if (!request.force) {
            auto cached = co_await local.readSlug(slug, request.cachedKeys);
            if (!cached) {
                fetch_data_detail::logUnreadable(slug, cached.error().message);
            } else if (cached->fresh && cached->lastOffset >= *offset && cached->queryHash
                       && generateHash(request.query) == *cached->queryHash) {
                std::optional<T> answer;
                try {
                    answer = request.localRead(cached->values);
                } catch (...) {
                    fetch_data_detail::logUnreadable(slug, errorText(std::current_exception()));
                }
                if (answer) {
                    co_return std::move(*answer);
                }
            }
        }

        T fresh = co_await request.remoteFetch();
        BoxBatch batch;
        batch.onlyAtGeneration(generation);
        request.localSave(fresh, batch);
        if (const auto keys = local.recordFetch(batch, slug, request.query); !keys) {
            co_return std::unexpected(keys.error());
        }
        if (const auto written = co_await local.write(std::move(batch)); !written) {
            co_return std::unexpected(written.error());
        }
        co_return std::move(fresh);
    } catch (const ServerException& e) {
        co_return fail(FailureKind::Unexpected, describe(e.failure()));
    } catch (...) {
        co_return std::unexpected(failureFrom(std::current_exception()));
    }
}

// A repository's cached list of records, kept as a JSON list under one key of the feature's box:
//   CachedListRequest<Course> request{.slug = QStringLiteral("courses"), .localDataSource = local_,
//       .force = force, .remoteFetch = [remote = remote_] { return remote->getCourses(); },
//       .fromJson = CourseModel::fromJson, .toJson = CourseModel::toJson};
//   co_return co_await fetchCachedList(std::move(request));
// Name the request: GCC 12 destroys a braced temporary of a co_await expression twice.
template <class Record>
struct CachedListRequest {
    QString slug;
    std::shared_ptr<BaseLocalDataSource> localDataSource;
    Json query = Json::object();
    bool force = false;
    std::function<QCoro::Task<std::vector<Record>>()> remoteFetch;
    // How a record is read from, and written to, its cached JSON form.
    std::function<Record(const Json&)> fromJson;
    std::function<Json(const Record&)> toJson;
    // The key the list is kept under; the slug when empty.
    QString key = {};
};

// fetchData for a CachedListRequest. A cached list of which one record cannot be read is a miss.
template <class Record>
QCoro::Task<Result<std::vector<Record>>> fetchCachedList(CachedListRequest<Record> list)
{
    const QString key = list.key.isEmpty() ? list.slug : list.key;
    return fetchData<std::vector<Record>>({
        .slug = std::move(list.slug),
        .localDataSource = std::move(list.localDataSource),
        .query = std::move(list.query),
        .force = list.force,
        .remoteFetch = std::move(list.remoteFetch),
        .cachedKeys = {key},
        .localRead = [key, fromJson = list.fromJson](BoxValues& values) -> std::optional<std::vector<Record>> {
            const auto stored = values.find(key);
            if (stored == values.end()) {
                return std::nullopt;
            }
            return json::listOf(stored->second, fromJson);
        },
        .localSave =
            [key, toJson = list.toJson](const std::vector<Record>& records, BoxBatch& batch) {
                Json stored = Json::array();
                for (const Record& record : records) {
                    stored.push_back(toJson(record));
                }
                batch.put(key, std::move(stored));
            },
    });
}

} // namespace velmora
