/*
 * Answers notification queries from the box or the server by handing fetchData one request made of
 * callbacks. The remote callback first copies out the cached list, then fetches a page; the save
 * callback merges that page into the copy and records the page's ids; the read callback rebuilds
 * an answer from those ids and the stored list. The copy travels from fetch to save through a
 * shared vector made anew for each call.
 */
#include "features/notification/data/repositories/notification_repository_impl.h"

#include "core/data/fetch_data.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "features/notification/data/source/local/notification_local_data_source_impl.h"

#include <map>

namespace velmora {

namespace {

using Local = NotificationLocalDataSource;

// The server's page, after noting the list cached at that moment: the page is merged into it.
QCoro::Task<std::vector<Message>> fetchIntoCache(std::shared_ptr<Local> local, std::shared_ptr<NotificationRemoteDataSource> remote,
                                                 std::optional<qint64> after, std::optional<qint64> before, int limit,
                                                 std::shared_ptr<std::vector<Message>> cached)
{
    *cached = co_await local->loadNotifications();
    co_return parseResponseToMessage(co_await remote->getNotifications(after, before, limit));
}

// The messages of the last answer as the box holds them now, in the answer's order; none when one of
// them is no longer held.
std::optional<std::vector<Message>> cachedAnswer(BoxValues& values)
{
    const auto stored = values.find(Local::kNotificationsKey);
    const auto answer = values.find(Local::kAnswerKey);
    // Both keys are needed. A missing key means no answer is known, which differs from a stored
    // empty id array: that one yields an empty vector, a valid answer without messages.
    if (stored == values.end() || answer == values.end()) {
        return std::nullopt;
    }
    std::map<qint64, Message> byId;
    for (Message& message : NotificationLocalDataSourceImpl::readList(stored->second)) {
        const qint64 id = message.id;
        byId.insert_or_assign(id, std::move(message));
    }
    std::vector<Message> messages;
    for (const qint64 id : json::listOfKind<qint64>(answer->second)) {
        const auto held = byId.find(id);
        // A gap refuses the whole answer instead of shortening it: answer ids 7, 5 against a box
        // holding 9, 7 give nullopt.
        if (held == byId.end()) {
            return std::nullopt;
        }
        messages.push_back(held->second);
    }
    return messages;
}

} // namespace

NotificationRepositoryImpl::NotificationRepositoryImpl(std::shared_ptr<NotificationLocalDataSource> local,
                                                       std::shared_ptr<NotificationRemoteDataSource> remote)
    : local_(std::move(local)), remote_(std::move(remote))
{
}

QCoro::Task<Result<std::vector<Message>>> NotificationRepositoryImpl::getNotifications(std::optional<qint64> after, int limit,
                                                                                       std::optional<qint64> before)
{
    // Shared because two separate callbacks use it: remoteFetch fills it and localSave reads it,
    // so a save is only right after the fetch of the same call.
    auto cached = std::make_shared<std::vector<Message>>();
    FetchDataRequest<std::vector<Message>> request{
        .slug = Local::kSlug,
        .localDataSource = local_,
        .query = Json{{"before", before}, {"after", after}, {"around", nullptr}},
        .force = false,
        .remoteFetch = [local = local_, remote = remote_, after, before, limit,
                        cached] { return fetchIntoCache(local, remote, after, before, limit, cached); },
        .cachedKeys = {Local::kNotificationsKey, Local::kAnswerKey},
        .localRead = cachedAnswer,
        .localSave =
            [cached](const std::vector<Message>& fresh, BoxBatch& batch) {
                NotificationLocalDataSourceImpl::merge(batch, *cached, fresh);
                // The ids are kept apart in the server's order, since the merged list is sorted by
                // id and may hold more than this page.
                Json ids = Json::array();
                for (const Message& message : fresh) {
                    ids.push_back(message.id);
                }
                batch.put(Local::kAnswerKey, std::move(ids));
            },
    };
    co_return co_await fetchData(std::move(request));
}

} // namespace velmora
