/*
 * Reads and rewrites the cached notifications as one JSON array under a single key. An upload
 * waits for the slug, loads the current list, merges the new messages into it and writes the
 * result as one batch. The reading and merging steps are static, so the repository's callbacks
 * share the same stored form and order.
 */
#include "features/notification/data/source/local/notification_local_data_source_impl.h"

#include "core/common/models/message_model.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/box_batch.h"
#include "core/utils/json_reading.h"

#include <QLoggingCategory>

#include <map>

namespace velmora {

Q_LOGGING_CATEGORY(lcNotificationCache, "velmora.notification.cache")

QCoro::Task<std::vector<Message>> NotificationLocalDataSourceImpl::loadNotifications()
{
    const auto stored = co_await box().get(kNotificationsKey);
    // Two cases count as an empty list: the box could not be read, or it holds no value under the
    // key.
    if (!stored || !*stored) {
        co_return std::vector<Message>{};
    }
    // One entry that cannot be read spoils the list: the next save rewrites it from what it is given.
    auto messages = json::readJson([&] { return readList(**stored); });
    if (!messages) {
        qCWarning(lcNotificationCache).noquote()
            << "[NotificationLocalDataSource] ❌ The cached notifications cannot be read:" << messages.error().message;
        co_return std::vector<Message>{};
    }
    co_return std::move(*messages);
}

QCoro::Task<Result<void>> NotificationLocalDataSourceImpl::uploadNotifications(std::vector<Message> messages)
{
    // Taken before the first suspension, so a clear of the box during the wait for the slug is
    // noticed when the batch is written.
    const quint64 generation = this->generation();
    // The list's server reads hold the slug while they merge their answer: one merge at a time.
    const auto turn = co_await lockSlug(kSlug);
    // Loaded only once the slug is held; an earlier copy could miss what the previous holder
    // stored, and the merge would then overwrite it.
    const std::vector<Message> cached = co_await loadNotifications();
    BoxBatch batch;
    batch.onlyAtGeneration(generation);
    merge(batch, cached, messages);
    batch.remove(BaseLocalDbKeys::lastDomain(kSlug));
    co_return co_await write(std::move(batch));
}

std::vector<Message> NotificationLocalDataSourceImpl::readList(const Json& stored)
{
    return json::listOf(stored, [](const Json& record) { return MessageModel::fromJson(record); });
}

void NotificationLocalDataSourceImpl::merge(BoxBatch& batch, const std::vector<Message>& cached,
                                            const std::vector<Message>& newer)
{
    // The descending map gives the stored order, and inserting newer messages second lets them
    // win: cached 5, 3 and newer 7, 5 become 7, 5, 3 with the newer 5.
    std::map<qint64, Json, std::greater<>> byId;
    for (const Message& message : cached) {
        byId.insert_or_assign(message.id, MessageModel::toJson(message));
    }
    for (const Message& message : newer) {
        byId.insert_or_assign(message.id, MessageModel::toJson(message));
    }
    Json stored = Json::array();
    for (auto& [id, form] : byId) {
        stored.push_back(std::move(form));
    }
    batch.put(kNotificationsKey, std::move(stored));
}

} // namespace velmora
