#pragma once

#include "core/common/entity/message.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "core/state/state_with.h"

#include <optional>
#include <vector>

namespace velmora {

// The states of NotificationBloc. Every state of a request carries its operation id and the bound it
// was asked with, so a screen reacts only to its own requests and knows which page answered.
class NotificationState : public StateBase {};

// Before the first request, and again after sign-out.
class NotificationInitial final : public NotificationState {};

// A failed read: the screen shows failureText(failure).
class NotificationFailureState : public NotificationState {
public:
    explicit NotificationFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

struct NotificationRequest {
    std::optional<qint64> before;
};
struct NotificationsAnswer : NotificationRequest {
    std::vector<Message> notifications;
};

class NotificationsGetLoading final : public StateWith<NotificationState, NotificationRequest> {
    using StateWith::StateWith;
};
class NotificationsGetSuccess final : public StateWith<NotificationState, NotificationsAnswer> {
    using StateWith::StateWith;
};
class NotificationsGetFailure final : public FailureWith<NotificationFailureState, NotificationRequest> {
    using FailureWith::FailureWith;
};

} // namespace velmora
