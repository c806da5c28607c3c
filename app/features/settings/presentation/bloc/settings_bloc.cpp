#include "features/settings/presentation/bloc/settings_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

SettingsBloc::SettingsBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const SettingsInitial>(), parent), dependencies_(std::move(dependencies))
{
    onCatching(&SettingsBloc::onGetUserProfile, failWith<SettingsGetUserProfileFailure>());
    onCatching(&SettingsBloc::onUpdateUserProfile, failWith<SettingsUpdateUserProfileFailure>());
    onCatching(&SettingsBloc::onChangePassword, failWith<SettingsChangePasswordFailure>());
}

QCoro::Task<> SettingsBloc::onGetUserProfile(std::shared_ptr<const SettingsGetUserProfile>, EventEmitter emitter)
{
    const auto getUserProfile = dependencies_.getUserProfile;
    emitter.emitNew<SettingsGetUserProfileLoading>();
    const auto profile = co_await getUserProfile->call(NoParams{});
    if (emitter.isDone()) {
        co_return;
    }
    if (!profile) {
        emitter.emitNew<SettingsGetUserProfileFailure>(profile.error());
        co_return;
    }
    emitter.emitNew<SettingsGetUserProfileSuccess>(*profile);
}

QCoro::Task<> SettingsBloc::onUpdateUserProfile(std::shared_ptr<const SettingsUpdateUserProfile> event,
                                                EventEmitter emitter)
{
    const auto updateUserProfile = dependencies_.updateUserProfile;
    const auto users = dependencies_.users;
    emitter.emitNew<SettingsUpdateUserProfileLoading>();
    const auto user = co_await updateUserProfile->call(event->fields);
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        emitter.emitNew<SettingsUpdateUserProfileFailure>(user.error());
        co_return;
    }
    users->updateUser(*user);
    emitter.emitNew<SettingsUpdateUserProfileSuccess>();
}

QCoro::Task<> SettingsBloc::onChangePassword(std::shared_ptr<const SettingsChangePassword> event, EventEmitter emitter)
{
    const auto changePassword = dependencies_.changePassword;
    const auto users = dependencies_.users;
    emitter.emitNew<SettingsChangePasswordLoading>();
    ChangePasswordParams params{.oldPassword = event->oldPassword, .newPassword = event->newPassword};
    const auto user = co_await changePassword->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        emitter.emitNew<SettingsChangePasswordFailure>(user.error());
        co_return;
    }
    users->updateUser(*user);
    emitter.emitNew<SettingsChangePasswordSuccess>();
}

} // namespace velmora
