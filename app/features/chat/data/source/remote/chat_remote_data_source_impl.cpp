#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "core/common/specifications/chat_specifications.h"
#include "core/error/exceptions.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcChat, "velmora.chat")

namespace {

const QString kThreadModel = QStringLiteral("discuss.channel");

// Every failure of an operation leaves as ServerException, with a debug line that names the
// operation and the failure (never a token or a message body: those are not in failures).
[[noreturn]] void rethrowAsServerException(const char* operation)
{
    const Failure failure = failureFrom(std::current_exception());
    qCDebug(lcChat).noquote() << QStringLiteral("❌ [Chat] Error in %1: %2").arg(QLatin1String(operation), describe(failure));
    throw ServerException(failure);
}

// A discussion route answers a record store: a map.
Json storeOf(Json answer)
{
    if (!answer.is_object()) {
        throw json::ReadError("the discussion answer is not a map");
    }
    return answer;
}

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
    Json store = storeOf(std::move(answer));
    const Json* records = json::find(store, model);
    if (!records || !records->is_array() || records->empty()) {
        throw json::ReadError(std::string("the answer holds no ") + what);
    }
    return store;
}

Json recordsOf(const Json& answer)
{
    return json::required<json::List>(json::expectMap(answer, "a record search answer"), "records");
}

Json nullable(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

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

QCoro::Task<Json> ChatRemoteDataSourceImpl::getChannels()
{
    const auto service = service_;
    try {
        const Json params{{"livechat_channels", false}, {"channels_as_member", true}};
        co_return storeOf(co_await service->databaseClient().postStore(QStringLiteral("mail/data"), params));
    } catch (...) {
        rethrowAsServerException("getChannels");
    }
}

QCoro::Task<JsonDocument> ChatRemoteDataSourceImpl::getMessages(qint64 channelId, Json query)
{
    const auto service = service_;
    try {
        Json params = std::move(query);
        if (params.is_null()) {
            params = Json::object();
        }
        json::expectMap(params, "a message query");
        params["channel_id"] = channelId;
        co_return storeOf(co_await service->databaseClient().postDocument(QStringLiteral("discuss/channel/messages"), params));
    } catch (...) {
        rethrowAsServerException("getMessages");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData)
{
    const auto service = service_;
    try {
        const Json params{{"attachment_tokens", std::move(attachmentTokens)},
                          {"post_data", std::move(postData)},
                          {"thread_id", channelId},
                          {"thread_model", kThreadModel},
                          {"context", std::move(context)}};
        Json answer = co_await service->databaseClient().postStore(QStringLiteral("mail/message/post"), params);
        co_return storeHolding(std::move(answer), "mail.message", "posted message");
    } catch (...) {
        rethrowAsServerException("sendMessage");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::uploadFile(QString fileContent, QString fileName, qint64 temporalId,
                                                       qint64 threadId, QString threadModel)
{
    const auto service = service_;
    try {
        const Json params{{"thread_id", threadId},
                          {"thread_model", threadModel},
                          {"ufile", fileContent},
                          {"filename", fileName},
                          {"temporal_id", temporalId},
                          {"is_pending", false}};
        Json answer = storeOf(co_await service->databaseClient().postStore(QStringLiteral("mail/attachment/upload"), params));
        // The stored attachment comes back under "data": an answer without it is no upload.
        storeHolding(json::required<json::Map>(answer, "data"), "ir.attachment", "uploaded attachment");
        co_return answer;
    } catch (...) {
        rethrowAsServerException("uploadFile");
    }
}

QCoro::Task<bool> ChatRemoteDataSourceImpl::notifyTyping(qint64 channelId, bool isTyping)
{
    const auto service = service_;
    try {
        const Json params{{"channel_id", channelId}, {"is_typing", isTyping}};
        co_await service->databaseClient().post(QStringLiteral("discuss/channel/notify_typing"), params);
        co_return true;
    } catch (const FailureException& error) {
        // A notice is done once it is posted: an answer that is not "200" (a refusal with or without a
        // message) does not undo it. Transport, session and access failures still fail it.
        if (error.failure().kind == FailureKind::ServerRefusal || error.failure().kind == FailureKind::Unexpected) {
            co_return true;
        }
        rethrowAsServerException("notifyTyping");
    } catch (...) {
        rethrowAsServerException("notifyTyping");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getPinnedMessages(qint64 channelId)
{
    const auto service = service_;
    try {
        const Json params{{"channel_id", channelId}};
        co_return storeOf(
            co_await service->databaseClient().postStore(QStringLiteral("discuss/channel/pinned_messages"), params));
    } catch (...) {
        rethrowAsServerException("getPinnedMessages");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getChannel(ChannelRequest request)
{
    const auto service = service_;
    try {
        if (!request.id && !request.uuid && !request.partnerId && !request.isBot) {
            throw FailureException(FailureKind::Unexpected, QString::fromLatin1(kInvalidParameters));
        }
        const Json params{{"id", nullable(request.id)},
                          {"channel_uuid", request.uuid ? Json(*request.uuid) : Json(nullptr)},
                          {"is_bot", request.isBot},
                          {"partner_id", nullable(request.partnerId)}};
        Json answer = co_await service->databaseClient().postStore(QStringLiteral("discuss/channel/fetch"), params);
        co_return storeHolding(std::move(answer), "discuss.channel", "channel");
    } catch (...) {
        rethrowAsServerException("getChannel");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getAgents()
{
    const auto service = service_;
    try {
        RecordQuery query = everyRecord(QStringLiteral("research.agent_type"), Json::array(),
                                        QStringLiteral("sequence asc"), chatAgentSpecification());
        co_return recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
    } catch (...) {
        rethrowAsServerException("getAgents");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getLlms()
{
    const auto service = service_;
    try {
        RecordQuery query = everyRecord(QStringLiteral("research.llm"), Json::array(), QStringLiteral("sequence asc"),
                                        chatLLMSpecification());
        co_return recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
    } catch (...) {
        rethrowAsServerException("getLlms");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getUsage(Json domain)
{
    const auto service = service_;
    try {
        Json conditions = domain.is_null() ? Json::array() : std::move(domain);
        if (!conditions.is_array()) {
            throw json::ReadError("a usage domain must be a list of conditions");
        }
        conditions.push_back(Json::array({"state", "=", "active"}));
        RecordQuery query = everyRecord(QStringLiteral("research.subscription"), std::move(conditions),
                                        QStringLiteral("create_date desc"), chatUsageSpecification());
        co_return recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
    } catch (...) {
        rethrowAsServerException("getUsage");
    }
}

QCoro::Task<Json> ChatRemoteDataSourceImpl::getChatConfig(qint64 partnerId)
{
    const auto service = service_;
    try {
        Json domain = Json::array({Json::array({"partner_id", "=", partnerId})});
        RecordQuery query = everyRecord(QStringLiteral("research.copilot.config"), std::move(domain),
                                        QStringLiteral("create_date desc"), chatConfigSpecification());
        const Json records = recordsOf(co_await service->databaseClient().getRecords(std::move(query)));
        co_return records.empty() ? Json::object() : records.front();
    } catch (...) {
        rethrowAsServerException("getChatConfig");
    }
}

QCoro::Task<bool> ChatRemoteDataSourceImpl::updateChatConfig(Json config, qint64 partnerId)
{
    const auto service = service_;
    try {
        const Json params{{"partner_id", partnerId}, {"config", std::move(config)}};
        const Json saved = co_await service->databaseClient().post(QStringLiteral("chat/config/update"), params);
        if (!saved.is_boolean()) {
            throw json::ReadError("the configuration update did not answer true or false");
        }
        // A server that answers false kept nothing: that is a failure, not a save.
        if (!saved.get<bool>()) {
            throw FailureException(FailureKind::ServerRefusal, QString());
        }
        co_return true;
    } catch (...) {
        rethrowAsServerException("updateChatConfig");
    }
}

} // namespace velmora
