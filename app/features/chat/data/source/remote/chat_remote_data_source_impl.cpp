/*
 * Turns each chat operation into one call on the research service's database client, run inside
 * remoteCall under a shared log source. Discussion routes must answer a map, the record store;
 * posting, uploading and fetching a channel must also bring back at least one record. Record reads
 * share one query shape and unwrap the "records" list. Answers of the wrong shape raise
 * json::ReadError within the wrapped call, so they travel the same path as transport failures. The
 * class holds only the service pointer, and each lambda owns what it needs, so calls share no
 * other state.
 */
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "core/common/specifications/chat_specifications.h"
#include "core/error/exceptions.h"
#include "core/error/remote_call.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"

namespace velmora {

// Defines the category function that the header declares, so this macro must stay in exactly one
// source file.
Q_LOGGING_CATEGORY(lcChat, "velmora.chat")

namespace {

// The model a message is posted to. Only sendMessage uses it: uploadFile takes the thread's model
// from its caller.
const QString kThreadModel = QStringLiteral("discuss.channel");

// Handed to remoteCall by each operation, together with the operation's own name.
const RemoteSource kSource{lcChat, "Chat"};

// A discussion route answers a record store: a map.
Json storeOf(Json answer)
{
    if (!answer.is_object()) {
        throw json::ReadError("the discussion answer is not a map");
    }
    return answer;
}

// Same rule for an answer read in place: the document is checked and passed on without being
// turned into a Json tree.
JsonDocument storeOf(JsonDocument answer)
{
    if (!answer.isMap()) {
        throw json::ReadError("the discussion answer is not a map");
    }
    return answer;
}

// A store that must hold at least one record of the model (the channel asked for, the message posted).
Json storeHolding(Json answer, std::string_view model, const char* what)
{
    // The map check comes first, so the lookup below runs on a map. A missing model, a value that
    // is not a list and an empty list all fail alike: {"mail.message": []} gives "the answer holds
    // no posted message".
    Json store = storeOf(std::move(answer));
    const Json* records = json::find(store, model);
    if (!records || !records->is_array() || records->empty()) {
        throw json::ReadError(std::string("the answer holds no ") + what);
    }
    return store;
}

// An empty list is a valid result here, unlike in storeHolding: a search may find nothing.
Json recordsOf(const Json& answer)
{
    return json::required<json::List>(json::expectMap(answer, "a record search answer"), "records");
}

// An absent value becomes an explicit null, so its key still appears in the request.
Json nullable(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Limit and page are 0 for each read, so callers differ only in model, domain, order and
// specification.
RecordQuery everyRecord(QString model, Json domain, QString order, Json specification)
{
    return RecordQuery{.model = std::move(model),
                       .domain = std::move(domain),
                       .limit = 0,
                       .page = 0,
                       .order = std::move(order),
                       .specification = std::move(specification)};
}

} // namespace

ChatRemoteDataSourceImpl::ChatRemoteDataSourceImpl(std::shared_ptr<ResearchService> service)
    : service_(std::move(service))
{
}

// Like the other methods, this is no coroutine itself: it returns remoteCall's task. The lambda
// captures the service pointer by value rather than `this`, so the work does not depend on this
// object or on the caller's arguments still being there.
QCoro::Task<Json> ChatRemoteDataSourceImpl::getChannels()
{
    return remoteCall(kSource, "getChannels", [service = service_]() -> QCoro::Task<Json> {
        const Json params{{"livechat_channels", false}, {"channels_as_member", true}};
        co_return storeOf(co_await service->databaseClient().postStore(QStringLiteral("mail/data"), params));
    });
}

QCoro::Task<JsonDocument> ChatRemoteDataSourceImpl::getMessages(qint64 channelId, Json query)
{
    return remoteCall(kSource, "getMessages",
                      [service = service_, channelId, query = std::move(query)]() mutable -> QCoro::Task<JsonDocument> {
        Json params = std::move(query);
        // A null query counts as an empty one. Anything else that is not a map is refused below,
        // before a request is made.
        if (params.is_null()) {
            params = Json::object();
        }
        json::expectMap(params, "a message query");
        // Set last, so it overrides the caller's value: a query with "channel_id" 7 asked for
        // channel 12 is sent with 12.
        params["channel_id"] = channelId;
        co_return storeOf(co_await service->databaseClient().postDocument(QStringLiteral("discuss/channel/messages"), params));
    });
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData)
{
    // The lambda is mutable so that the captured payloads can be moved into the request; from a
    // const lambda std::move would copy them.
    return remoteCall(kSource, "sendMessage",
                      [service = service_, attachmentTokens = std::move(attachmentTokens), channelId,
                       context = std::move(context), postData = std::move(postData)]() mutable -> QCoro::Task<Json> {
        const Json params{{"attachment_tokens", std::move(attachmentTokens)},
                          {"post_data", std::move(postData)},
                          {"thread_id", channelId},
                          {"thread_model", kThreadModel},
                          {"context", std::move(context)}};
        Json answer = co_await service->databaseClient().postStore(QStringLiteral("mail/message/post"), params);
        // An answer without the new message counts as a failed send, so a caller that gets a store
        // can count on a message record in it.
        co_return storeHolding(std::move(answer), "mail.message", "posted message");
    });
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::uploadFile(QString fileContent, QString fileName, qint64 temporalId,
                                                       qint64 threadId, QString threadModel)
{
    return remoteCall(kSource, "uploadFile",
                      [service = service_, fileContent = std::move(fileContent), fileName = std::move(fileName), temporalId,
                       threadId, threadModel = std::move(threadModel)]() -> QCoro::Task<Json> {
        const Json params{{"thread_id", threadId},
                          {"thread_model", threadModel},
                          {"ufile", fileContent},
                          {"filename", fileName},
                          {"temporal_id", temporalId},
                          {"is_pending", false}};
        // Checked in two steps: the outer answer must be a map, then the store nested under its
        // "data" must hold an attachment.
        Json answer = storeOf(co_await service->databaseClient().postStore(QStringLiteral("mail/attachment/upload"), params));
        // The stored attachment comes back under "data": an answer without it is no upload.
        storeHolding(json::required<json::Map>(answer, "data"), "ir.attachment", "uploaded attachment");
        // The caller gets the whole answer, so the attachment is still to be looked up under
        // "data".
        co_return answer;
    });
}

// Gives true or throws, never false. The answer itself is discarded; only the kind of a failure
// decides the outcome.
QCoro::Task<bool> ChatRemoteDataSourceImpl::notifyTyping(qint64 channelId, bool isTyping)
{
    return remoteCall(kSource, "notifyTyping", [service = service_, channelId, isTyping]() -> QCoro::Task<bool> {
        try {
            const Json params{{"channel_id", channelId}, {"is_typing", isTyping}};
            co_await service->databaseClient().post(QStringLiteral("discuss/channel/notify_typing"), params);
        } catch (const FailureException& error) {
            // A notice is done once it is posted: an answer that is not "200" (a refusal with or without
            // a message) does not undo it. Transport, session and access failures still fail it.
            if (error.failure().kind != FailureKind::ServerRefusal && error.failure().kind != FailureKind::Unexpected) {
                // Rethrows the same exception, keeping its failure kind for remoteCall.
                throw;
            }
        }
        co_return true;
    });
}

// Checked with storeOf and not storeHolding, because a channel with nothing pinned is a normal
// answer.
QCoro::Task<Json> ChatRemoteDataSourceImpl::getPinnedMessages(qint64 channelId)
{
    return remoteCall(kSource, "getPinnedMessages", [service = service_, channelId]() -> QCoro::Task<Json> {
        const Json params{{"channel_id", channelId}};
        co_return storeOf(
            co_await service->databaseClient().postStore(QStringLiteral("discuss/channel/pinned_messages"), params));
    });
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getChannel(ChannelRequest request)
{
    return remoteCall(kSource, "getChannel", [service = service_, request = std::move(request)]() -> QCoro::Task<Json> {
        // At least one criterion is needed, and isBot counts only when true: a default
        // ChannelRequest is refused here without a request to the server. Several may be set
        // together; all of them are then sent.
        if (!request.id && !request.uuid && !request.partnerId && !request.isBot) {
            throw FailureException(FailureKind::Unexpected, QString::fromLatin1(kInvalidParameters));
        }
        const Json params{{"id", nullable(request.id)},
                          {"channel_uuid", request.uuid ? Json(*request.uuid) : Json(nullptr)},
                          {"is_bot", request.isBot},
                          {"partner_id", nullable(request.partnerId)}};
        Json answer = co_await service->databaseClient().postStore(QStringLiteral("discuss/channel/fetch"), params);
        // An answer without a channel record is a failure, even if it is a well-formed store.
        co_return storeHolding(std::move(answer), "discuss.channel", "channel");
    });
}

// The empty domain sets no condition, and the records come ordered by ascending "sequence".
QCoro::Task<Json> ChatRemoteDataSourceImpl::getAgents()
{
    return remoteCall(kSource, "getAgents", [service = service_]() -> QCoro::Task<Json> {
        RecordQuery query = everyRecord(QStringLiteral("research.agent_type"), Json::array(),
                                        QStringLiteral("sequence asc"), chatAgentSpecification());
        co_return recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
    });
}

// Read the same way as the agents, from its own model and with its own specification.
QCoro::Task<Json> ChatRemoteDataSourceImpl::getLlms()
{
    return remoteCall(kSource, "getLlms", [service = service_]() -> QCoro::Task<Json> {
        RecordQuery query = everyRecord(QStringLiteral("research.llm"), Json::array(), QStringLiteral("sequence asc"),
                                        chatLLMSpecification());
        co_return recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getUsage(Json domain)
{
    return remoteCall(kSource, "getUsage", [service = service_, domain = std::move(domain)]() mutable -> QCoro::Task<Json> {
        // A null domain means no conditions of the caller's own; any other value must already be a
        // list, or the push_back below would not be adding a condition to it.
        Json conditions = domain.is_null() ? Json::array() : std::move(domain);
        if (!conditions.is_array()) {
            throw json::ReadError("a usage domain must be a list of conditions");
        }
        // Added whatever the caller asks for: [["partner_id", "=", 5]] is sent as [["partner_id",
        // "=", 5], ["state", "=", "active"]]. An empty domain is sent with this condition alone.
        conditions.push_back(Json::array({"state", "=", "active"}));
        RecordQuery query = everyRecord(QStringLiteral("research.subscription"), std::move(conditions),
                                        QStringLiteral("create_date desc"), chatUsageSpecification());
        co_return recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getChatConfig(qint64 partnerId)
{
    return remoteCall(kSource, "getChatConfig", [service = service_, partnerId]() -> QCoro::Task<Json> {
        // A domain is a list of conditions, so even a single condition needs the outer list.
        Json domain = Json::array({Json::array({"partner_id", "=", partnerId})});
        RecordQuery query = everyRecord(QStringLiteral("research.copilot.config"), std::move(domain),
                                        QStringLiteral("create_date desc"), chatConfigSpecification());
        const Json records = recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
        // The descending "create_date" order is what makes front() the newest record; changing it
        // changes which configuration is used. The empty check must come first, since front()
        // needs an element.
        co_return records.empty() ? Json::object() : records.front();
    });
}

// Gives true or throws: an answer that is not a boolean is a ReadError, and false is a refusal.
// Callers need not test for false.
QCoro::Task<bool> ChatRemoteDataSourceImpl::updateChatConfig(Json config, qint64 partnerId)
{
    return remoteCall(kSource, "updateChatConfig",
                      [service = service_, config = std::move(config), partnerId]() mutable -> QCoro::Task<bool> {
        const Json params{{"partner_id", partnerId}, {"config", std::move(config)}};
        const Json saved = co_await service->databaseClient().post(QStringLiteral("chat/config/update"), params);
        if (!saved.is_boolean()) {
            throw json::ReadError("the configuration update did not answer true or false");
        }
        // A server that answers false kept nothing: that is a failure, not a save.
        if (!saved.get<bool>()) {
            // The message is empty because the answer false brings no text of its own.
            throw FailureException(FailureKind::ServerRefusal, QString());
        }
        co_return true;
    });
}

} // namespace velmora
