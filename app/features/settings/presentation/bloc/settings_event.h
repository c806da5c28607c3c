#pragma once

#include "core/state/operation_id.h"
#include "features/settings/domain/settings_params.h"

namespace velmora {

// What the settings screens (and the notification bell) ask of SettingsBloc.
class SettingsEvent : public EventBase {};

class SettingsGetUserProfile final : public SettingsEvent {};

// Only the fields the sender sets; the others stay as they are on the server.
class SettingsUpdateUserProfile final : public SettingsEvent {
public:
    explicit SettingsUpdateUserProfile(UpdateUserProfileParams fields) : fields(std::move(fields)) {}
    const UpdateUserProfileParams fields;
};

class SettingsChangePassword final : public SettingsEvent {
public:
    SettingsChangePassword(Secret oldPassword, Secret newPassword)
        : oldPassword(std::move(oldPassword)), newPassword(std::move(newPassword))
    {
    }
    const Secret oldPassword;
    const Secret newPassword;
};

} // namespace velmora
