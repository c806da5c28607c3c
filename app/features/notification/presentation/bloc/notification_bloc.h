#pragma once

#include "core/state/bloc.h"
#include "features/notification/domain/usecases/notification_use_cases.h"
#include "features/notification/presentation/bloc/notification_event.h"
#include "features/notification/presentation/bloc/notification_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The notification centre's state holder, one for the run. Requests run at once as they come (none
// is dropped or queued), so their states arrive in the order the answers do. At sign-out it goes back
// to NotificationInitial, and answers to what the previous person asked are dropped.
class NotificationBloc final : public Bloc<NotificationState, NotificationEvent> {
public:
    NotificationBloc(std::shared_ptr<GetNotification> getNotification, AppUserCubit& users);

private:
    QCoro::Task<> onGet(std::shared_ptr<const NotificationGet> event, EventEmitter emitter);

    std::shared_ptr<GetNotification> getNotification_;
    // Counts the sign-outs: a run begun before one does not emit after it.
    quint64 session_ = 0;
};

} // namespace velmora
