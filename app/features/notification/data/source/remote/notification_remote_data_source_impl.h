#pragma once

#include "features/notification/data/source/remote/notification_remote_data_source.h"

#include <QLoggingCategory>

#include <memory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcNotification)

class ResearchService;

// The notifications' server call through the research service's database client, taken at every call.
class NotificationRemoteDataSourceImpl final : public NotificationRemoteDataSource {
public:
    explicit NotificationRemoteDataSourceImpl(std::shared_ptr<ResearchService> service);

    QCoro::Task<JsonDocument> getNotifications(std::optional<qint64> after, std::optional<qint64> before,
                                               int limit) override;

private:
    std::shared_ptr<ResearchService> service_;
};

} // namespace velmora
