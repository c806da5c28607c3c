/*
 * Shapes record searches, saves and route calls into requests of the ApiClient. Its methods hand
 * back the client's task without awaiting it, so a failed call surfaces where the caller awaits
 * that task.
 */
#include "core/services/research/api/database_client.h"

namespace velmora {

QCoro::Task<Json> DatabaseClient::post(QString route, ApiParams params, ApiType type,
                                       std::optional<std::chrono::milliseconds> transferTimeout)
{
    return api_->call(std::move(params), std::move(route),
                      ApiCallOptions{.extraHeaders = {}, .type = type, .transferTimeout = transferTimeout});
}

QCoro::Task<Json> DatabaseClient::postStore(QString route, ApiParams params)
{
    // No transfer timeout is named, so the client's own applies; the reply kind selects the larger
    // size limit.
    return api_->call(std::move(params), std::move(route),
                      ApiCallOptions{.extraHeaders = {}, .type = ApiType::json, .reply = ReplyKind::discussionStore});
}

QCoro::Task<JsonDocument> DatabaseClient::postDocument(QString route, ApiParams params)
{
    return api_->callDocument(std::move(params), std::move(route));
}

QCoro::Task<Json> DatabaseClient::getRecords(RecordQuery query)
{
    // The page goes into the call's offset, which counts pages and not records: limit 30 with page
    // 2 starts at record offset 60.
    return api_->callKw(KwCall{
        .model = std::move(query.model),
        .method = QStringLiteral("web_search_read"),
        .domain = std::move(query.domain),
        .limit = query.limit,
        .offset = query.page,
        .order = std::move(query.order),
        .specification = std::move(query.specification),
        .type = ApiCallType::read,
    });
}

QCoro::Task<Json> DatabaseClient::updateRecord(qint64 id, Json values)
{
    // The ids form a list of their own ahead of the values: id 7 with {"name": "A"} gives [[7],
    // {"name": "A"}].
    Json args = Json::array();
    args.push_back(Json::array({id}));
    args.push_back(std::move(values));
    return api_->callKw(KwCall{
        .model = QStringLiteral("slide.channel"),
        .method = QStringLiteral("web_save"),
        .args = std::move(args),
        .type = ApiCallType::update,
    });
}

QCoro::Task<Json> DatabaseClient::remoteConfigurations()
{
    return post(QStringLiteral("configurations"));
}

} // namespace velmora
