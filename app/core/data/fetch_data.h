#pragma once

#include "core/data/base_local_data_source.h"
#include "core/data/box_batch.h"
#include "core/error/exceptions.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// What fetchData needs to answer one list, named at the call site:
//   fetchData<Courses>({.slug = "courses", .localDataSource = local, .query = query, ...})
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
    // The cached answer, or none when the box holds nothing for it.
    std::function<QCoro::Task<Result<std::optional<T>>>()> localRead;
    // Adds the writes that cache a server answer; they land in one transaction with the slug's keys.
    std::function<void(const T&, BoxBatch&)> localSave;
};

// The one cache-or-remote policy of every repository. The cached answer is given while the same query
// was fetched less than an hour ago (and no further than this offset) and the box still holds it;
// otherwise the server is asked and its answer saved with the query's hash, offset and time.
// Calls for one slug take turns, so a query's records are never stored under another query's hash.
// Never throws: every error is a Failure. A server-side failure (a ServerException) is reported as
// unexpected, so the screen shows the one generic sentence for a list that could not be fetched; the
// cause stays in the message for the log.
template <class T>
QCoro::Task<Result<T>> fetchData(FetchDataRequest<T> request)
{
    try {
        BaseLocalDataSource& local = *request.localDataSource;
        const QString& slug = request.slug;
        const auto offset = queryOffset(request.query);
        if (!offset) {
            co_return std::unexpected(offset.error());
        }
        const auto turn = co_await local.lockSlug(slug);

        if (!request.force) {
            const auto stale = co_await local.forceRemote(slug);
            if (!stale) {
                co_return std::unexpected(stale.error());
            }
            const auto sameQuery = *stale ? Result<bool>(false) : co_await local.doesDomainExist(slug, request.query);
            if (!sameQuery) {
                co_return std::unexpected(sameQuery.error());
            }
            if (*sameQuery) {
                const auto lastOffset = co_await local.getLastOffset(slug);
                if (!lastOffset) {
                    co_return std::unexpected(lastOffset.error());
                }
                if (*lastOffset >= *offset) {
                    auto cached = co_await request.localRead();
                    if (!cached) {
                        co_return std::unexpected(cached.error());
                    }
                    if (*cached) {
                        co_return std::move(**cached);
                    }
                }
            }
        }

        T fresh = co_await request.remoteFetch();
        BoxBatch batch;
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

} // namespace velmora
