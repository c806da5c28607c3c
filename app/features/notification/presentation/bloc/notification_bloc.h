#pragma once

#include "core/state/bloc.h"
#include "features/notification/domain/usecases/notification_use_cases.h"
#include "features/notification/presentation/bloc/notification_event.h"
#include "features/notification/presentation/bloc/notification_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The notification centre's state holder, one for the run. Requests run at once as they come (none
// is dropped or queued), so their states arrive in the order the answers do; whatever goes wrong, a
// read ends in its failure state. At sign-out it goes back
// to NotificationInitial, and answers to what the previous person asked are dropped.
class NotificationBloc final : public Bloc<NotificationState, NotificationEvent> {
public:
    NotificationBloc(std::shared_ptr<GetNotification> getNotification, AppUserCubit& users);

};

} // namespace velmora
