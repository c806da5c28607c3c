/*
 * Ties the one read event to its use case: a NotificationGet emits a loading state, runs the call
 * and ends in a success or failure state. All three states repeat the event's bound.
 */
#include "features/notification/presentation/bloc/notification_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

NotificationBloc::NotificationBloc(std::shared_ptr<GetNotification> getNotification, AppUserCubit& users)
    : Bloc(std::make_shared<const NotificationInitial>(), users)
{
    operation<NotificationGet, std::vector<Message>>({
        .loading = [](const EventEmitter& emitter, const NotificationGet& event) {
            emitter.emitNew<NotificationsGetLoading>(NotificationRequest{event.before});
        },
        .call = [getNotification = std::move(getNotification)](const NotificationGet& event, auto&) {
            // The event carries only the bound; the use case adds the page size.
            return getNotification->call(GetNotificationParams{.before = event.before});
        },
        .success = [](const EventEmitter& emitter, const NotificationGet& event, std::vector<Message> notifications) {
            // The inner braces fill the NotificationRequest base of the answer, and the list is
            // moved in beside it.
            emitter.emitNew<NotificationsGetSuccess>(NotificationsAnswer{{event.before}, std::move(notifications)});
        },
        .failure = [](const EventEmitter& emitter, const NotificationGet& event, Failure failure) {
            emitter.emitNew<NotificationsGetFailure>(NotificationRequest{event.before}, std::move(failure));
        },
    });
}

} // namespace velmora
