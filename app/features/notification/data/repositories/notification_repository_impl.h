/*
 * Declares the repository that joins the local box and the remote source behind one interface; the
 * state of a single read lives in the call, not in the object.
 */
#pragma once

#include "features/notification/data/source/local/notification_local_data_source.h"
#include "features/notification/data/source/remote/notification_remote_data_source.h"
#include "features/notification/domain/repositories/notification_repository.h"

#include <memory>

namespace velmora {

class NotificationRepositoryImpl final : public NotificationRepository {
public:
    NotificationRepositoryImpl(std::shared_ptr<NotificationLocalDataSource> local,
                               std::shared_ptr<NotificationRemoteDataSource> remote);

    QCoro::Task<Result<std::vector<Message>>> getNotifications(std::optional<qint64> after, int limit,
                                                               std::optional<qint64> before) override;

private:
    // Shared ownership lets the callbacks of a read hold their own references to both sources.
    std::shared_ptr<NotificationLocalDataSource> local_;
    std::shared_ptr<NotificationRemoteDataSource> remote_;
};

} // namespace velmora
