#pragma once

#include "core/state/bloc.h"
#include "features/settings/domain/usecases/settings_use_cases.h"
#include "features/settings/presentation/bloc/settings_event.h"
#include "features/settings/presentation/bloc/settings_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The settings' one state holder, for the whole run. Every event starts at once (nothing is dropped
// or queued), so the states of two operations interleave as their answers arrive. An update or a
// password change pushes the new user into AppUserCubit before its success state; a failure leaves
// the user as it was. Whatever goes wrong, the operation ends in its failure state. At sign-out it
// goes back to SettingsInitial, and answers to what the previous person asked are dropped.
class SettingsBloc final : public Bloc<SettingsState, SettingsEvent> {
public:
    struct Dependencies {
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<ChangePassword> changePassword;
        std::shared_ptr<GetUserProfile> getUserProfile;
        std::shared_ptr<UpdateUserProfile> updateUserProfile;
    };

    explicit SettingsBloc(Dependencies dependencies, QObject* parent = nullptr);

private:
    Dependencies dependencies_;
};

} // namespace velmora
