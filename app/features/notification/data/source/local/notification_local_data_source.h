#pragma once

#include "core/common/entity/message.h"
#include "core/data/base_local_data_source.h"

#include <QString>

#include <vector>

namespace velmora {

// The notification box ("notificationBox"): the person's notifications under "notifications" in their
// cached JSON form, one per message id, highest id first; the query last read from the server under
// the slug "notification", and the ids that answer held beside it.
class NotificationLocalDataSource : public virtual BaseLocalDataSource {
public:
    static inline const QString kSlug = QStringLiteral("notification");
    static inline const QString kNotificationsKey = QStringLiteral("notifications");
    static inline const QString kAnswerKey = QStringLiteral("notification_answer_ids");

    // The cached list in its stored order; empty when nothing (or nothing readable) is cached.
    virtual QCoro::Task<std::vector<Message>> loadNotifications() = 0;
    // Merges messages into the cached list and forgets the query it answered, so the next read asks
    // the server. Waits for a server read of the list under way; dropped when the box was cleared
    // (a sign-out) since the call.
    virtual QCoro::Task<Result<void>> uploadNotifications(std::vector<Message> messages) = 0;
};

} // namespace velmora
