#pragma once

#include "core/common/entity/message.h"
#include "core/error/failure.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace velmora {

// The person's notifications for the use cases: from the notification box when it may answer, else
// from the server (and then kept). Never throws: every failure is a Failure.
class NotificationRepository {
public:
    virtual ~NotificationRepository() = default;

    // At most `limit` notifications, newest first, bounded by the message ids `after` or `before`.
    // The box answers a repetition of the last query the server answered, within the hour, with that
    // answer's messages as the box holds them now.
    virtual QCoro::Task<Result<std::vector<Message>>> getNotifications(std::optional<qint64> after, int limit,
                                                                       std::optional<qint64> before) = 0;
};

} // namespace velmora
