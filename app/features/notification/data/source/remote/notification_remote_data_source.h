#pragma once

#include "core/utils/json_document.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace velmora {

// The notifications' only gateway to the server ("mail/notifications"). It keeps nothing between calls
// and parses nothing; every failure is thrown as ServerException.
class NotificationRemoteDataSource {
public:
    virtual ~NotificationRemoteDataSource() = default;

    // At most `limit` of the person's notifications, newest first: those newer than the message id
    // `after`, or older than `before`, or the newest. The server's message store, read in place.
    virtual QCoro::Task<JsonDocument> getNotifications(std::optional<qint64> after, std::optional<qint64> before,
                                                       int limit) = 0;
};

} // namespace velmora
