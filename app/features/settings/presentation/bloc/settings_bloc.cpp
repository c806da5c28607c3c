/*
 * Registers the three settings operations with the Bloc base, each as a loading state, a call to a
 * use case, and a success or failure state. The handlers hold the use cases and the user cubit by
 * shared pointer and do not capture the bloc.
 */
#include "features/settings/presentation/bloc/settings_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

// The base class is initialised before dependencies_, so users is dereferenced while the argument
// still holds it; the move comes afterwards. The pointer must not be null.
SettingsBloc::SettingsBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const SettingsInitial>(), *dependencies.users, parent), dependencies_(std::move(dependencies))
{
    operation<SettingsGetUserProfile, UserProfile>({
        .loading = emits<SettingsGetUserProfileLoading>(),
        .call = [getUserProfile = dependencies_.getUserProfile](const auto&, auto&) { return getUserProfile->call(NoParams{}); },
        .success = emits<SettingsGetUserProfileSuccess>(),
        .failure = emits<SettingsGetUserProfileFailure>(),
    });
    // Unlike reading the profile, this answer carries a User, so success needs its own handler
    // instead of a plain emits.
    operation<SettingsUpdateUserProfile, User>({
        .loading = emits<SettingsUpdateUserProfileLoading>(),
        .call = [updateUserProfile = dependencies_.updateUserProfile](const SettingsUpdateUserProfile& event, auto&) {
            return updateUserProfile->call(event.fields);
        },
        .success = [users = dependencies_.users](const EventEmitter& emitter, const auto&, User user) {
            // Must stay ahead of the success state: a listener reacting to that state can then
            // read the new user from the cubit.
            users->updateUser(std::move(user));
            emitter.emitNew<SettingsUpdateUserProfileSuccess>();
        },
        .failure = emits<SettingsUpdateUserProfileFailure>(),
    });
    operation<SettingsChangePassword, User>({
        .loading = emits<SettingsChangePasswordLoading>(),
        .call = [changePassword = dependencies_.changePassword](const SettingsChangePassword& event, auto&) {
            // Only the old and new passwords are passed on; comparing the confirmation field is
            // not done here.
            return changePassword->call(ChangePasswordParams{.oldPassword = event.oldPassword, .newPassword = event.newPassword});
        },
        .success = [users = dependencies_.users](const EventEmitter& emitter, const auto&, User user) {
            users->updateUser(std::move(user));
            emitter.emitNew<SettingsChangePasswordSuccess>();
        },
        .failure = emits<SettingsChangePasswordFailure>(),
    });
}

} // namespace velmora
