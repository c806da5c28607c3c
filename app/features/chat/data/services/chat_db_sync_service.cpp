/*
 * Takes pushed bus notifications, picks out the new chat messages and writes them into the local
 * cache. The socket callback filters by type and starts processNewMessage, which groups the
 * messages by channel and merges one channel after another. A merge that reports an uncached
 * channel leads to a fetch through the repository and a second merge. Failures end in the debug
 * log and are not passed to the caller.
 */
#include "features/chat/data/services/chat_db_sync_service.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/error/exceptions.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_reading.h"
#include "features/chat/data/source/local/chat_local_data_source.h"
#include "features/chat/domain/repositories/chat_repository.h"

#include <QLoggingCategory>

#include <map>
#include <vector>

namespace velmora {

Q_LOGGING_CATEGORY(lcChatSync, "velmora.chat.sync")

namespace {

const QString kPrefix = QStringLiteral("[MessageSyncService] ");

void log(const QString& line)
{
    qCDebug(lcChatSync).noquote() << kPrefix + line;
}

} // namespace

ChatDBSyncService::ChatDBSyncService(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void ChatDBSyncService::startListening()
{
    const bool started = listening_.start(*dependencies_.socket, this, [this](const Json& notification) {
        const Json* message = json::find(notification, "message");
        if (message && json::typedOrNone<QString>(*message, "type") == QLatin1String("discuss.channel/new_message")) {
            const Json* payload = json::find(*message, "payload");
            // The task is not awaited: it runs on past the callback, so a later notification can
            // start while this one is suspended. A missing payload goes on as null JSON, to be
            // dealt with inside the try block there.
            processNewMessage(payload ? *payload : Json());
        }
    });
    if (started) {
        log(QStringLiteral("Listening for new messages"));
    }
}

QCoro::Task<> ChatDBSyncService::processNewMessage(Json payload)
{
    // Copies of the shared pointers live in the coroutine frame, and nothing after them touches a
    // member, so the work can finish even if the service is destroyed during an await.
    const auto repository = dependencies_.repository;
    const auto local = dependencies_.local;
    std::map<qint64, std::vector<Message>> byChannel;
    // The map sorts by id, so this keeps the order of first appearance: messages for channels 7,
    // 3, 7 give order 7, 3, with two messages under 7.
    std::vector<qint64> order;
    try {
        for (Message& message : parseResponseToMessage(json::required<json::Map>(payload, "data"))) {
            if (!byChannel.contains(message.resId)) {
                order.push_back(message.resId);
            }
            byChannel[message.resId].push_back(std::move(message));
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Error processing new messages: ") + errorText(error));
        // Grouping finishes before the first write, so a parsing exception drops the whole
        // notification and leaves the cache as it was.
        co_return;
    }
    for (const qint64 channelId : order) {
        const QString channel = QString::number(channelId);
        std::vector<Message>& messages = byChannel[channelId];
        // The messages are copied in, not moved, because the second merge below needs them again.
        auto merged = co_await local->updateChannelMessages(channelId, messages);
        if (merged && *merged == ChatLocalDataSource::Merge::channelNotCached) {
            log(QStringLiteral("Channel %1 not found locally. Fetching from remote...").arg(channel));
            const ChannelRequest request{.id = channelId};
            const auto fetched = co_await repository->getChannel(true, request);
            if (!fetched) {
                log(QStringLiteral("Failed to fetch channel %1: %2").arg(channel, describe(fetched.error())));
                // Gives up on this channel alone; the remaining ones are still merged.
                continue;
            }
            log(QStringLiteral("Successfully fetched channel %1. Updating local storage...").arg(channel));
            merged = co_await local->updateChannelMessages(channelId, messages);
        }
        if (!merged) {
            log(QStringLiteral("Error updating channel %1: %2").arg(channel, describe(merged.error())));
        }
    }
}

} // namespace velmora
