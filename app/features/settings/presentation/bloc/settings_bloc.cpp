#include "features/settings/presentation/bloc/settings_bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/error/exceptions.h"

namespace velmora {

SettingsBloc::SettingsBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const SettingsInitial>(), parent), dependencies_(std::move(dependencies))
{
    handle<SettingsGetUserProfile, SettingsGetUserProfileFailure>(&SettingsBloc::onGetUserProfile);
    handle<SettingsUpdateUserProfile, SettingsUpdateUserProfileFailure>(&SettingsBloc::onUpdateUserProfile);
    handle<SettingsChangePassword, SettingsChangePasswordFailure>(&SettingsBloc::onChangePassword);
}

template <class E, class Fail>
void SettingsBloc::handle(QCoro::Task<> (SettingsBloc::*handler)(std::shared_ptr<const E>, EventEmitter))
{
    on<E>([this, handler](std::shared_ptr<const E> event, EventEmitter emitter) -> QCoro::Task<> {
        Failure failure;
        try {
            co_await (this->*handler)(std::move(event), emitter);
            co_return;
        } catch (...) {
            failure = failureFrom(std::current_exception());
        }
        emitter.template emitNew<Fail>(std::move(failure));
    });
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
