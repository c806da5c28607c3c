#pragma once

#include "core/state/operation_id.h"

#include <QtGlobal>

#include <optional>

namespace velmora {

// What the notification centre asks of NotificationBloc; a screen tells its own answers apart by the
// request's operation id.
class NotificationEvent : public EventBase {};

// A page of the list: the newest, or those older than the message id `before`.
class NotificationGet final : public NotificationEvent {
public:
    explicit NotificationGet(std::optional<qint64> before = std::nullopt) : before(before) {}
    const std::optional<qint64> before;
};

} // namespace velmora
