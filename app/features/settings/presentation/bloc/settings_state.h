#pragma once

#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "features/settings/domain/entities/user_profile.h"

namespace velmora {

// What SettingsBloc tells the screens: one Loading, Success and Failure per operation. Every emission
// is a new object and reaches the listeners.
class SettingsState : public StateBase {};

// The failure states: the screen shows failureText(failure).
class SettingsFailureState : public SettingsState {
public:
    explicit SettingsFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

class SettingsInitial final : public SettingsState {};

class SettingsGetUserProfileLoading final : public SettingsState {};
class SettingsGetUserProfileSuccess final : public SettingsState {
public:
    explicit SettingsGetUserProfileSuccess(UserProfile profile) : profile(std::move(profile)) {}
    const UserProfile profile;
};
class SettingsGetUserProfileFailure final : public SettingsFailureState {
public:
    using SettingsFailureState::SettingsFailureState;
};

class SettingsUpdateUserProfileLoading final : public SettingsState {};
// AppUserCubit already holds the new user.
class SettingsUpdateUserProfileSuccess final : public SettingsState {};
class SettingsUpdateUserProfileFailure final : public SettingsFailureState {
public:
    using SettingsFailureState::SettingsFailureState;
};

class SettingsChangePasswordLoading final : public SettingsState {};
// AppUserCubit already holds the new user.
class SettingsChangePasswordSuccess final : public SettingsState {};
class SettingsChangePasswordFailure final : public SettingsFailureState {
public:
    using SettingsFailureState::SettingsFailureState;
};

} // namespace velmora
