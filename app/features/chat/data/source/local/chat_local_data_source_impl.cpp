#include "features/chat/data/source/local/chat_local_data_source_impl.h"

#include "core/common/models/chat_channel_model.h"
#include "core/common/models/message_model.h"
#include "core/data/box_batch.h"
#include "core/data/generate_hash.h"
#include "core/utils/json_reading.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"

#include <QLoggingCategory>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace velmora {

Q_LOGGING_CATEGORY(lcChatCache, "velmora.chat.cache")

namespace {

using Change = std::function<std::optional<Json>(std::optional<Json>)>;

std::optional<qint64> idOf(const Json& record)
{
    return record.is_object() ? json::typedOrNone<qint64>(record, "id") : std::nullopt;
}

std::vector<qint64> idsIn(const std::optional<Json>& list)
{
    std::vector<qint64> ids;
    if (list && list->is_array()) {
        for (const Json& id : *list) {
            if (id.is_number_integer()) {
                ids.push_back(id.get<qint64>());
            }
        }
    }
    return ids;
}

QString writeDateOf(const Json& message)
{
    return message.is_object() ? json::typedOr<QString>(message, "write_date", QString()) : QString();
}

// The merge of one channel, run on the box's worker inside its transaction. Made outside any co_await
// expression: g++ 12 destroys a lambda's moved captures there twice.
Change mergeChange(Json given, bool messagesLoaded, std::shared_ptr<bool> found)
{
    return [given = std::move(given), messagesLoaded, found](std::optional<Json> cached) -> std::optional<Json> {
        if (!cached || !cached->is_object()) {
            return cached; // nothing (or nothing readable) to merge into: the channel is fetched anew
        }
        *found = true;
        const Json* held = json::find(*cached, "messages");
        const Json old = held && held->is_array() ? *held : Json::array();
        std::unordered_map<qint64, const Json*> oldById;
        for (const Json& message : old) {
            if (const auto id = idOf(message)) {
                oldById.emplace(*id, &message);
            }
        }
        Json merged = Json::array();
        std::unordered_set<qint64> placed;
        for (const Json& message : given) {
            const auto id = idOf(message);
            if (id && !placed.insert(*id).second) {
                continue; // one copy per id
            }
            const auto older = id ? oldById.find(*id) : oldById.end();
            // The copy written last wins: a page fetched before a push does not undo the push.
            const bool keepCached = older != oldById.end() && writeDateOf(*older->second) > writeDateOf(message);
            merged.push_back(keepCached ? *older->second : message);
        }
        for (const Json& message : old) {
            const auto id = idOf(message);
            if (!id || !placed.contains(*id)) {
                merged.push_back(message);
            }
        }
        (*cached)["messages"] = std::move(merged);
        (*cached)["messages_loaded"] = messagesLoaded;
        return cached;
    };
}

} // namespace

QCoro::Task<std::vector<ChatChannel>> ChatLocalDataSourceImpl::loadChannels()
{
    const auto list = co_await box().get(ChatLocalDbKeys::channels());
    if (!list) {
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] The channel list cannot be read: " + list.error().message;
        co_return std::vector<ChatChannel>();
    }
    std::vector<QString> keys;
    for (const qint64 id : idsIn(*list)) {
        keys.push_back(ChatLocalDbKeys::channel(id));
    }
    auto values = co_await box().getMany(keys);
    if (!values) {
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] The channels cannot be read: " + values.error().message;
        co_return std::vector<ChatChannel>();
    }
    std::vector<ChatChannel> channels;
    for (const QString& key : keys) {
        const auto value = values->find(key);
        if (value == values->end()) {
            qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] A listed channel is missing: " + key;
            continue;
        }
        try {
            channels.push_back(ChatChannelModel::fromJson(value->second));
        } catch (const std::exception& error) {
            // One damaged channel is left out; the others are still there.
            qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] A cached channel cannot be read (" + key + "): "
                    + QString::fromUtf8(error.what());
        }
    }
    co_return channels;
}

QCoro::Task<bool> ChatLocalDataSourceImpl::isChannelFullLoad()
{
    const auto flag = co_await box().get(ChatLocalDbKeys::channelFullLoad());
    co_return flag && *flag && **flag == true;
}

QCoro::Task<Result<void>> ChatLocalDataSourceImpl::uploadChannels(std::vector<ChatChannel> channels)
{
    const auto turn = co_await box().exclusive(ChatLocalDbKeys::channels());
    const auto previous = co_await box().get(ChatLocalDbKeys::channels());
    BoxBatch batch;
    Json ids = Json::array();
    std::unordered_set<qint64> kept;
    for (const ChatChannel& channel : channels) {
        if (kept.insert(channel.id).second) {
            ids.push_back(channel.id);
        }
        batch.put(ChatLocalDbKeys::channel(channel.id), ChatChannelModel::toJson(channel));
    }
    for (const qint64 id : idsIn(previous ? *previous : std::optional<Json>())) {
        if (!kept.contains(id)) {
            batch.remove(ChatLocalDbKeys::channel(id));
        }
    }
    batch.put(ChatLocalDbKeys::channels(), std::move(ids));
    batch.put(ChatLocalDbKeys::channelFullLoad(), true);
    co_return co_await box().write(std::move(batch));
}

QCoro::Task<Result<void>> ChatLocalDataSourceImpl::putChannels(std::vector<ChatChannel> channels)
{
    const auto turn = co_await box().exclusive(ChatLocalDbKeys::channels());
    const auto previous = co_await box().get(ChatLocalDbKeys::channels());
    if (!previous) {
        co_return std::unexpected(previous.error());
    }
    std::vector<qint64> ids = idsIn(*previous);
    BoxBatch batch;
    for (const ChatChannel& channel : channels) {
        if (std::find(ids.begin(), ids.end(), channel.id) == ids.end()) {
            ids.push_back(channel.id);
        }
        batch.put(ChatLocalDbKeys::channel(channel.id), ChatChannelModel::toJson(channel));
    }
    batch.put(ChatLocalDbKeys::channels(), Json(ids));
    batch.put(ChatLocalDbKeys::channelFullLoad(), false);
    co_return co_await box().write(std::move(batch));
}

QCoro::Task<Result<ChatLocalDataSource::Merge>> ChatLocalDataSourceImpl::updateChannelMessages(
    qint64 channelId, std::vector<Message> messages, bool messagesLoaded)
{
    auto found = std::make_shared<bool>(false);
    Change change = mergeChange(json::arrayOf(messages, MessageModel::toJson), messagesLoaded, found);
    const auto merged = co_await box().update(ChatLocalDbKeys::channel(channelId), std::move(change));
    if (!merged) {
        qCWarning(lcChatCache).noquote() << "[DEBUG] Fail to save channel messages: " + merged.error().message;
        co_return std::unexpected(merged.error());
    }
    co_return *found ? Merge::merged : Merge::channelNotCached;
}

QCoro::Task<bool> ChatLocalDataSourceImpl::doesMessageDomainExist(Json query, QString key)
{
    const auto stored = co_await box().get(std::move(key));
    const auto hash = generateHash(query);
    co_return stored && *stored && hash && (**stored).is_string()
        && QString::fromStdString((**stored).get<std::string>()) == *hash;
}

} // namespace velmora
