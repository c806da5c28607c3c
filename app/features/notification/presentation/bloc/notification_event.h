#pragma once

#include <QtGlobal>

#include <optional>

namespace velmora {

// A number no other notification request of this run has had: a screen tells its own answers apart
// by it.
qint64 nextNotificationRequestNumber();

// What the notification centre asks of NotificationBloc.
class NotificationEvent {
public:
    virtual ~NotificationEvent() = default;
};

// A page of the list: the newest, or those older than the message id `before`.
class NotificationGet final : public NotificationEvent {
public:
    explicit NotificationGet(std::optional<qint64> before = std::nullopt) : before(before) {}
    const std::optional<qint64> before;
    const qint64 request = nextNotificationRequestNumber();
};

} // namespace velmora
