#include "features/notification/presentation/bloc/notification_bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/error/exceptions.h"

namespace velmora {

NotificationBloc::NotificationBloc(std::shared_ptr<GetNotification> getNotification, AppUserCubit& users)
    : Bloc(std::make_shared<const NotificationInitial>()), getNotification_(std::move(getNotification))
{
    users.listen(this, [this](const AppUserCubit::StatePtr& user) {
        if (dynamic_cast<const AppUserSignedOut*>(user.get())) {
            ++session_;
            emitNew<NotificationInitial>();
        }
    });
    on<NotificationGet>([this](auto event, auto emitter) { return onGet(std::move(event), std::move(emitter)); });
}

QCoro::Task<> NotificationBloc::onGet(std::shared_ptr<const NotificationGet> event, EventEmitter emitter)
{
    const auto getNotification = getNotification_;
    const quint64 session = session_;
    const NotificationRequest request{event->request, event->before};
    emitter.emitNew<NotificationsGetLoading>(request);
    GetNotificationParams params{.before = event->before};
    std::optional<Result<std::vector<Message>>> notifications;
    try {
        notifications.emplace(co_await getNotification->call(std::move(params)));
    } catch (...) {
        notifications.emplace(std::unexpected(failureFrom(std::current_exception())));
    }
    if (emitter.isDone() || session != session_) {
        co_return;
    }
    if (*notifications) {
        emitter.emitNew<NotificationsGetSuccess>(NotificationsAnswer{request, std::move(**notifications)});
    } else {
        emitter.emitNew<NotificationsGetFailure>(request, notifications->error());
    }
}

} // namespace velmora
