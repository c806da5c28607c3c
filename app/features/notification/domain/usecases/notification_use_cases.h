#pragma once

// The notifications' one operation, between NotificationBloc and the notification repository.

#include "core/common/usecase/usecase.h"
#include "features/notification/domain/repositories/notification_repository.h"

#include <memory>

namespace velmora {

// Every read of the notification list asks for pages of this many.
inline constexpr int kNotificationPageSize = 50;

// `before`: the id of the oldest notification listed, for the page below it; none for the newest.
struct GetNotificationParams {
    std::optional<qint64> before;
};

// A page of the list, as the cache may answer it (never forced).
class GetNotification final : public UseCase<GetNotificationParams, std::vector<Message>> {
public:
    explicit GetNotification(std::shared_ptr<NotificationRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<Result<std::vector<Message>>> call(GetNotificationParams params) override
    {
        return repository_->getNotifications(std::nullopt, kNotificationPageSize, params.before);
    }

private:
    std::shared_ptr<NotificationRepository> repository_;
};

} // namespace velmora
