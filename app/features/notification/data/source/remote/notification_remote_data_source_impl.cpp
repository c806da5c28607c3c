/*
 * Posts the query for user notifications through the research service's database client and
 * returns the reply document unparsed. The work runs in a coroutine lambda given to remoteCall
 * together with the source and the operation's name.
 */
#include "features/notification/data/source/remote/notification_remote_data_source_impl.h"

#include "core/error/remote_call.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcNotification, "velmora.notification")

namespace {

const RemoteSource kSource{lcNotification, "Notification"};

} // namespace

NotificationRemoteDataSourceImpl::NotificationRemoteDataSourceImpl(std::shared_ptr<ResearchService> service)
    : service_(std::move(service))
{
}

QCoro::Task<JsonDocument> NotificationRemoteDataSourceImpl::getNotifications(std::optional<qint64> after,
                                                                             std::optional<qint64> before, int limit)
{
    return remoteCall(kSource, "getNotifications", [service = service_, after, before, limit]() -> QCoro::Task<JsonDocument> {
        // The domain is a list of conditions, each a field, an operator and a value; this single
        // one keeps other message types out of the page.
        const Json params{{"domain", Json::array({Json::array({"message_type", "in", Json::array({"user_notification"})})})},
                          {"before", before},
                          {"after", after},
                          {"around", nullptr},
                          {"limit", limit}};
        JsonDocument answer = co_await service->databaseClient().postDocument(QStringLiteral("mail/notifications"), params);
        // Thrown inside the lambda, so a reply of the wrong shape passes through remoteCall as a
        // failed request does.
        if (!answer.isMap()) {
            throw json::ReadError("the notification answer is not a map");
        }
        co_return answer;
    });
}

} // namespace velmora
