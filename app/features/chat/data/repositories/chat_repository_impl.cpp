/*
 * Answers chat requests from a local box and a remote source, turning JSON into the app's models
 * on the way. Channel and message reads try the box first, then ask the server and keep its answer
 * only if the box has not been emptied meanwhile. Agents, models, usage and configuration describe
 * their request in a record and leave the fetching and caching to shared helpers. Sending,
 * uploading, typing, pinned messages and configuration updates go straight to the server and leave
 * the box alone. A failed write to the box is logged by the reads that save here themselves, and
 * the answer is still given.
 */
#include "features/chat/data/repositories/chat_repository_impl.h"

#include "core/common/models/attachment_model.h"
#include "core/common/models/chat_agent_model.h"
#include "core/common/models/chat_config_model.h"
#include "core/common/models/chat_llm_model.h"
#include "core/common/models/chat_usage_model.h"
#include "core/common/models/message_model.h"
#include "core/data/fetch_data.h"
#include "core/error/result_of.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_reading.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"
#include "features/chat/utils/parse_response_to_channel.h"

#include <QLoggingCategory>

#include <algorithm>

namespace velmora {

Q_LOGGING_CATEGORY(lcChatRepository, "velmora.chat.repository")

namespace {

// These names identify stored data: usage and configuration are saved and looked up under theirs,
// so after a rename the values already in the box would no longer be found.
const QString kAgents = QStringLiteral("chat_agents");
const QString kLlms = QStringLiteral("chat_llms");
const QString kUsage = QStringLiteral("chat_usage");
const QString kConfig = QStringLiteral("chat_config");

// Writes to the chat box never fail the answer they keep: the answer is still given.
void logUnsaved(const Result<void>& written, const char* what)
{
    if (!written) {
        qCWarning(lcChatRepository).noquote()
            << QStringLiteral("[ChatRepository] The %1 could not be cached: %2").arg(QLatin1String(what), written.error().message);
    }
}

// Whether the box was not emptied (a sign-out) since it was at `generation`: what the server answered
// the previous person is given to the caller but never kept for the next one.
bool sameOccupant(const ChatLocalDataSource& local, quint64 generation)
{
    return local.generation() == generation;
}

double numberOr(const Json& record, const char* key)
{
    // A missing or non-numeric field counts as 0, so one incomplete subscription does not spoil
    // the sums.
    const Json* value = json::find(record, key);
    return value && value->is_number() ? value->get<double>() : 0.0;
}

qint64 rankOf(const Json& subscription)
{
    const Json* package = json::find(subscription, "package_id");
    // Anything but an object in the package's place gives rank 0, and so does a rank that is not a
    // whole number; such subscriptions sort after those with a positive rank.
    const Json* rank = package && package->is_object() ? json::find(*package, "rank") : nullptr;
    return rank && rank->is_number_integer() ? rank->get<qint64>() : 0;
}

} // namespace

ChatRepositoryImpl::ChatRepositoryImpl(std::shared_ptr<ChatLocalDataSource> local, std::shared_ptr<ChatRemoteDataSource> remote)
    : local_(std::move(local)), remote_(std::move(remote))
{
}

QCoro::Task<Result<std::vector<ChatChannel>>> ChatRepositoryImpl::getChannels(bool force)
{
    // The coroutine holds its own shared pointers and not the repository, so both sources stay
    // alive while it waits, even if the repository goes away.
    return resultOf([local = local_, remote = remote_, force]() -> QCoro::Task<Result<std::vector<ChatChannel>>> {
        // Finding channels in the box is not enough, since getChannel() stores single ones there
        // too; the list counts only once it is marked as fully loaded.
        if (!force && co_await local->isChannelFullLoad()) {
            std::optional<std::vector<ChatChannel>> cached = co_await local->loadWholeChannelList();
            // An empty stored list is treated like none at all, so the server is asked again.
            if (cached && !cached->empty()) {
                co_return std::move(*cached);
            }
        }
        // Read before waiting for the server: taken afterwards, it would only be compared with
        // itself. If it was 4 here and is 5 once the answer arrives, the answer is returned but
        // not stored.
        const quint64 generation = local->generation();
        std::vector<ChatChannel> channels = parseResponseToChannel(co_await remote->getChannels());
        if (sameOccupant(*local, generation)) {
            logUnsaved(co_await local->uploadChannels(channels), "channel list");
        }
        co_return channels;
    });
}

QCoro::Task<Result<std::vector<Message>>> ChatRepositoryImpl::getMessages(qint64 channelId, Json query)
{
    return resultOf([local = local_, remote = remote_, channelId,
                     query = std::move(query)]() -> QCoro::Task<Result<std::vector<Message>>> {
        const QString key = ChatLocalDbKeys::lastMessageDomainKey(channelId);
        // The stored query first: when the server answered another one last, the channel is not read at all.
        if (co_await local->doesMessageDomainExist(query, key)) {
            const std::optional<ChatChannel> cached = co_await local->loadChannel(channelId);
            // A channel can be stored without its messages, so it has to be marked as loaded and
            // hold at least one; otherwise the server is asked.
            if (cached && cached->messagesLoaded && !cached->messages.empty()) {
                std::vector<Message> messages;
                for (const Message& message : cached->messages) {
                    messages.push_back(MessageModel::fromMessage(message));
                }
                // Puts the highest id first: stored ids 7, 9, 8 come out as 9, 8, 7. A page from
                // the server is returned in the order parsing gave it.
                std::stable_sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.id > b.id; });
                co_return messages;
            }
        }
        const quint64 generation = local->generation();
        // The query is still needed after this call, as it is stored together with the page.
        std::vector<Message> page = parseResponseToMessage(co_await remote->getMessages(channelId, query));
        if (!sameOccupant(*local, generation)) {
            co_return page;
        }
        // The page and its query's hash in one transaction, right after the check: a hash written after
        // the page could land after a sign-out cleared the box, in the next person's box.
        const auto merged = co_await local->putMessagePage(channelId, page, std::move(query));
        if (!merged) {
            // Only the error is passed on, because logUnsaved() takes a result without a value.
            logUnsaved(std::unexpected(merged.error()), "message page");
        }
        co_return page;
    });
}

QCoro::Task<Result<Message>> ChatRepositoryImpl::sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData)
{
    // The lambda is mutable so that the captured JSON can be moved into the request instead of
    // copied. The posted message is not written to the box here.
    return resultOf([remote = remote_, attachmentTokens = std::move(attachmentTokens), channelId, context = std::move(context),
                     postData = std::move(postData)]() mutable -> QCoro::Task<Result<Message>> {
        std::vector<Message> posted = parseResponseToMessage(
            co_await remote->sendMessage(std::move(attachmentTokens), channelId, std::move(context), std::move(postData)));
        // Checked before front() is used, which is undefined on an empty vector.
        if (posted.empty()) {
            co_return fail(FailureKind::UnreadableReply, QStringLiteral("the answer to a post holds no message"));
        }
        // One post gives one message to the caller: if the answer holds several, only the first is
        // returned.
        co_return std::move(posted.front());
    });
}

QCoro::Task<Result<Attachment>> ChatRepositoryImpl::uploadFile(QString fileContent, QString fileName, qint64 temporalId,
                                                               qint64 threadId, QString threadModel)
{
    return resultOf([remote = remote_, fileContent = std::move(fileContent), fileName = std::move(fileName), temporalId,
                     threadId, threadModel = std::move(threadModel)]() mutable -> QCoro::Task<Result<Attachment>> {
        const Json answer = co_await remote->uploadFile(std::move(fileContent), std::move(fileName), temporalId, threadId,
                                                        std::move(threadModel));
        // The attachments lie two levels down, as a list under "data" and then "ir.attachment";
        // both levels are required, and the first entry is the one returned.
        const Json list = json::required<json::List>(json::required<json::Map>(answer, "data"), "ir.attachment");
        if (list.empty()) {
            co_return fail(FailureKind::UnreadableReply, QStringLiteral("the answer to an upload holds no attachment"));
        }
        co_return AttachmentModel::fromJson(list.front());
    });
}

QCoro::Task<Result<bool>> ChatRepositoryImpl::notifyTyping(qint64 channelId, bool isTyping)
{
    // The body gives a plain bool, unlike the ones that build a failure themselves; resultOf()
    // takes both forms and wraps this one in a result.
    return resultOf([remote = remote_, channelId, isTyping]() -> QCoro::Task<bool> {
        co_return co_await remote->notifyTyping(channelId, isTyping);
    });
}

QCoro::Task<Result<std::vector<Message>>> ChatRepositoryImpl::getPinnedMessages(qint64 channelId)
{
    return resultOf([remote = remote_, channelId]() -> QCoro::Task<std::vector<Message>> {
        co_return parseResponseToMessage(co_await remote->getPinnedMessages(channelId));
    });
}

QCoro::Task<Result<ChatChannel>> ChatRepositoryImpl::getChannel(bool force, ChannelRequest request)
{
    return resultOf([local = local_, remote = remote_, force,
                     request = std::move(request)]() -> QCoro::Task<Result<ChatChannel>> {
        // Without force, any stored channel that fits is enough. A request with neither a uuid nor
        // the assistant flag matches nothing and goes on to the server.
        if (!force) {
            for (ChatChannel& channel : co_await local->loadChannels()) {
                // A uuid matches only when one is asked for; the assistant's channel when it is asked for.
                if ((request.uuid && channel.uuid == request.uuid) || (request.isBot && channel.isBot)) {
                    co_return std::move(channel);
                }
            }
        }
        const quint64 generation = local->generation();
        std::vector<ChatChannel> channels = parseResponseToChannel(co_await remote->getChannel(request));
        // Tested before saving, so an answer without a channel neither touches the box nor reaches
        // front() below.
        if (channels.empty()) {
            co_return fail(FailureKind::UnreadableReply, QStringLiteral("the answer holds no channel"));
        }
        if (sameOccupant(*local, generation)) {
            logUnsaved(co_await local->putChannels(channels), "channel");
        }
        // Moved out only now, after the whole list has been saved; moving it earlier would store
        // an emptied channel.
        co_return std::move(channels.front());
    });
}

QCoro::Task<Result<std::vector<ChatAgent>>> ChatRepositoryImpl::getAgents(bool force)
{
    // The same reader serves the server's records and the stored ones, so what toJson writes must
    // stay readable by fromJson. The fetch captures the remote source itself, not the repository.
    CachedListRequest<ChatAgent> request{
        .slug = kAgents,
        .localDataSource = local_,
        .force = force,
        .remoteFetch = [remote = remote_]() -> QCoro::Task<std::vector<ChatAgent>> {
            co_return json::listOf(co_await remote->getAgents(), ChatAgentModel::fromJson);
        },
        .fromJson = ChatAgentModel::fromJson,
        .toJson = ChatAgentModel::toJson,
    };
    co_return co_await fetchCachedList(std::move(request));
}

QCoro::Task<Result<std::vector<ChatLlm>>> ChatRepositoryImpl::getLlms(bool force)
{
    CachedListRequest<ChatLlm> request{
        .slug = kLlms,
        .localDataSource = local_,
        .force = force,
        .remoteFetch = [remote = remote_]() -> QCoro::Task<std::vector<ChatLlm>> {
            co_return json::listOf(co_await remote->getLlms(), ChatLlmModel::fromJson);
        },
        .fromJson = ChatLlmModel::fromJson,
        .toJson = ChatLlmModel::toJson,
    };
    co_return co_await fetchCachedList(std::move(request));
}

// Merges all subscriptions into one usage record. With 30 of 100 points left at rank 1 and 50 of
// 200 at rank 3, it gives 80 points, a total of 300, the package of rank 3, and the history of
// rank 3 before that of rank 1.
Json ChatRepositoryImpl::foldUsage(Json subscriptions)
{
    // Throws instead of returning a failure, as this runs inside the fetch coroutine, whose return
    // type is a plain value.
    if (!subscriptions.is_array()) {
        throw json::ReadError("the subscriptions must be a list");
    }
    auto& list = subscriptions.get_ref<Json::array_t&>();
    // Highest rank first. The sort is stable, so among equal ranks the server's order decides
    // whose package is shown. It works on this method's own copy, and the caller's list keeps its
    // order.
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) { return rankOf(a) > rankOf(b); });
    double points = 0.0;
    double total = 0.0;
    Json history = Json::array();
    for (const Json& subscription : list) {
        points += numberOr(subscription, "remaining_points");
        total += numberOr(subscription, "purchased_points");
        // A subscription without a list of transactions still counts towards the points and adds
        // nothing to the history.
        if (const Json* moves = json::find(subscription, "transaction_ids"); moves && moves->is_array()) {
            for (const Json& move : *moves) {
                history.push_back(move);
            }
        }
    }
    // Relies on the sort above: the front is the subscription with the highest rank. The pointer
    // leads into the list, so the package is copied into the result before the list goes. Without
    // subscriptions, or with a boolean in the package's place, the package is null.
    const Json* package = list.empty() ? nullptr : json::find(list.front(), "package_id");
    return Json{{"points", points},
                {"history_ids", std::move(history)},
                {"research_points_total", total},
                {"package", package && !package->is_boolean() ? *package : Json(nullptr)}};
}

QCoro::Task<Result<ChatUsage>> ChatRepositoryImpl::getUsage(Json domain, bool force)
{
    FetchDataRequest<ChatUsage> request{
        .slug = kUsage,
        .localDataSource = local_,
        .query = Json::object(),
        .force = force,
        .remoteFetch = [remote = remote_, domain]() -> QCoro::Task<ChatUsage> {
            // The folding happens before anything is stored, so the box keeps the merged usage and
            // not the single subscriptions.
            co_return ChatUsageModel::fromJson(foldUsage(co_await remote->getUsage(domain)));
        },
        .cachedKeys = {kUsage},
        .localRead = [](BoxValues& values) -> std::optional<ChatUsage> {
            // No value under the key gives an empty optional, which keeps "nothing stored" apart
            // from a stored usage of zero points.
            const auto value = values.find(kUsage);
            return value == values.end() ? std::nullopt : std::optional(ChatUsageModel::fromJson(value->second));
        },
        .localSave = [](const ChatUsage& usage, BoxBatch& batch) { batch.put(kUsage, ChatUsageModel::toJson(usage)); },
    };
    co_return co_await fetchData(std::move(request));
}

QCoro::Task<Result<ChatConfig>> ChatRepositoryImpl::getChatConfig(qint64 partnerId)
{
    FetchDataRequest<ChatConfig> request{
        .slug = kConfig,
        .localDataSource = local_,
        .query = Json::object(),
        .force = true, // the person's configuration is always read from the server
        .remoteFetch = [remote = remote_, partnerId]() -> QCoro::Task<ChatConfig> {
            // The partner id is used only for the request to the server; the box holds one
            // configuration under one fixed key.
            co_return ChatConfigModel::fromJson(co_await remote->getChatConfig(partnerId));
        },
        .cachedKeys = {kConfig},
        .localRead = [](BoxValues& values) -> std::optional<ChatConfig> {
            // As in getUsage(), a missing key gives an empty optional and not a default
            // configuration.
            const auto value = values.find(kConfig);
            return value == values.end() ? std::nullopt : std::optional(ChatConfigModel::fromJson(value->second));
        },
        .localSave = [](const ChatConfig& config, BoxBatch& batch) { batch.put(kConfig, ChatConfigModel::toJson(config)); },
    };
    co_return co_await fetchData(std::move(request));
}

QCoro::Task<Result<bool>> ChatRepositoryImpl::updateChatConfig(Json config, qint64 partnerId)
{
    // The change goes to the server only, and the stored configuration is not updated. A later
    // getChatConfig() sets force, so it does not depend on that stored copy.
    return resultOf([remote = remote_, config = std::move(config), partnerId]() mutable -> QCoro::Task<bool> {
        co_return co_await remote->updateChatConfig(std::move(config), partnerId);
    });
}

} // namespace velmora
