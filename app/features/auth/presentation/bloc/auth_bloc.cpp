#include "features/auth/presentation/bloc/auth_bloc.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/services/research/api/auth_client.h"

namespace velmora {

namespace {

// Written once start-up knows whether someone is signed in; nothing the restore reads is in it.
const QString kSessionChecked = QStringLiteral("[Auth] Session check at start-up: ");

} // namespace

AuthBloc::AuthBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const AuthInitial>(), parent), dependencies_(std::move(dependencies))
{
    onEveryEvent([](const AuthEvent& event, const EventEmitter& emitter) {
        if (dynamic_cast<const AuthGoogle*>(&event)) {
            emitter.emitNew<AuthGoogleLoading>();
        } else {
            emitter.emitNew<AuthLoading>();
        }
    });
    // Droppable: a request asked again while it runs is not sent twice.
    const auto handle = [this](auto handler, std::function<void(const EventEmitter&, Failure)> onError) {
        onCatching(handler, std::move(onError), EventTransformer::Droppable);
    };
    handle(&AuthBloc::onAuthSignUp, failWith<AuthSignUpFailure>());
    handle(&AuthBloc::onAuthSignIn, failWith<AuthSignInFailure>());
    handle(&AuthBloc::onAuthSignOut, failWith<AuthSignOutFailure>());
    handle(&AuthBloc::onAuthIsUserSignedIn, [](const EventEmitter& emitter, Failure) {
        qCInfo(lcAuth).noquote() << kSessionChecked + QStringLiteral("no session could be read");
        emitter.emitNew<AuthUserNotSignedIn>();
    });
    handle(&AuthBloc::onAuthGoogle, failWith<AuthGoogleFailure>());
    handle(&AuthBloc::onAuthVerifyAccount, failWith<AuthVerificationFailure>());
    handle(&AuthBloc::onAuthResendVerificationCode, failWith<AuthResendVerificationCodeFailure>());
    handle(&AuthBloc::onAuthUpdateAccount, failWith<AuthUpdateAccountFailure>());
    handle(&AuthBloc::onGetPrograms, failWith<AuthGetProgramsFailure>());
    handle(&AuthBloc::onGetCountries, failWith<AuthGetCountriesFailure>());
    handle(&AuthBloc::onAuthResetPassword, failWith<AuthResetPasswordFailure>());
}

QCoro::Task<> AuthBloc::onAuthSignUp(std::shared_ptr<const AuthSignUp> event, EventEmitter emitter)
{
    const auto useCases = dependencies_.useCases;
    const auto users = dependencies_.users;
    UserAccountExistParams check{.email = event->email};
    const auto exists = co_await useCases.accountExist->call(std::move(check));
    if (emitter.isDone()) {
        co_return;
    }
    if (!exists) {
        emitter.emitNew<AuthSignUpFailure>(exists.error());
        co_return;
    }
    if (*exists) {
        emitter.emitNew<AuthAccountExistSuccess>(true, event->email);
        co_return;
    }
    UserSignUpParams signUp{.email = event->email, .password = event->password};
    const auto user = co_await useCases.signUp->call(std::move(signUp));
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        emitter.emitNew<AuthSignUpFailure>(user.error());
        co_return;
    }
    users->updateUser(*user);
    emitter.emitNew<AuthSignUpSuccess>();
}

QCoro::Task<> AuthBloc::onAuthSignIn(std::shared_ptr<const AuthSignIn> event, EventEmitter emitter)
{
    const auto signIn = dependencies_.useCases.signIn;
    const auto users = dependencies_.users;
    UserSignInParams params{.email = event->email, .password = event->password};
    const auto user = co_await signIn->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        emitter.emitNew<AuthSignInFailure>(user.error());
        co_return;
    }
    users->updateUser(*user);
    emitter.emitNew<AuthSignInSuccess>();
}

QCoro::Task<> AuthBloc::onAuthSignOut(std::shared_ptr<const AuthSignOut>, EventEmitter emitter)
{
    const auto signOut = dependencies_.useCases.signOut;
    const auto users = dependencies_.users;
    const auto bus = dependencies_.bus;
    // Deleting the session also ends its refresh chain, whether or not the store could delete it.
    const auto signedOut = co_await signOut->call(NoParams{});
    // Whatever the store did, this run is signed out: nothing of the person stays or keeps arriving.
    bus->stop();
    if (signedOut) {
        emitter.emitNew<AuthSignOutSuccess>();
    } else {
        emitter.emitNew<AuthSignOutFailure>(signedOut.error());
    }
    co_await users->clearBoxes(true);
}

QCoro::Task<> AuthBloc::onAuthIsUserSignedIn(std::shared_ptr<const AuthIsUserSingnedIn>, EventEmitter emitter)
{
    const auto currentUser = dependencies_.useCases.currentUser;
    const auto users = dependencies_.users;
    const auto user = co_await currentUser->call(NoParams{});
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        qCInfo(lcAuth).noquote() << kSessionChecked + QStringLiteral("signed out");
        emitter.emitNew<AuthUserNotSignedIn>();
        co_return;
    }
    qCInfo(lcAuth).noquote() << kSessionChecked + QStringLiteral("signed in");
    users->updateUser(*user);
    emitter.emitNew<AuthSignInSuccess>();
}

QCoro::Task<> AuthBloc::onAuthGoogle(std::shared_ptr<const AuthGoogle>, EventEmitter emitter)
{
    const auto googleAuth = dependencies_.useCases.googleAuth;
    const auto users = dependencies_.users;
    const auto user = co_await googleAuth->call(NoParams{});
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        emitter.emitNew<AuthGoogleFailure>(user.error());
        co_return;
    }
    // None when the user cancelled: the holder goes back to no user.
    users->updateUser(*user);
    emitter.emitNew<AuthGoogleSuccess>();
}

QCoro::Task<> AuthBloc::onAuthVerifyAccount(std::shared_ptr<const AuthVerifyAccount> event, EventEmitter emitter)
{
    const auto verify = dependencies_.useCases.accountVerify;
    UserAccountVerifyParams params{.email = event->email, .code = event->code};
    const auto verified = co_await verify->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!verified) {
        emitter.emitNew<AuthVerificationFailure>(verified.error());
    } else if (!*verified) {
        emitter.emitNew<AuthVerificationFailure>(
            Failure{FailureKind::CodeRefused, QStringLiteral("the server did not accept the code")});
    } else {
        emitter.emitNew<AuthVerificationSuccess>();
    }
}

QCoro::Task<> AuthBloc::onAuthResendVerificationCode(std::shared_ptr<const AuthResendVerificationCode> event,
                                                     EventEmitter emitter)
{
    const auto resend = dependencies_.useCases.resendVerificationCode;
    UserResendVerificationCodeParams params{.email = event->email, .isReset = event->isReset};
    const auto sent = co_await resend->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!sent) {
        emitter.emitNew<AuthResendVerificationCodeFailure>(sent.error());
    } else if (!*sent) {
        emitter.emitNew<AuthResendVerificationCodeFailure>(
            Failure{FailureKind::CodeNotSent, QStringLiteral("the server did not send a code")});
    } else {
        emitter.emitNew<AuthResendVerificationCodeSuccess>();
    }
}

QCoro::Task<> AuthBloc::onAuthUpdateAccount(std::shared_ptr<const AuthUpdateAccount> event, EventEmitter emitter)
{
    const auto update = dependencies_.useCases.updateAccount;
    const auto users = dependencies_.users;
    emitter.emitNew<AuthUpdateAccountLoading>();
    UserUpdateAccountParams params{.fields = event->fields};
    const auto user = co_await update->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!user) {
        emitter.emitNew<AuthUpdateAccountFailure>(user.error());
        co_return;
    }
    // The wizard leaves on this state; the guard then follows the pushed user.
    emitter.emitNew<AuthUpdateAccountSuccess>();
    users->updateUser(*user);
}

QCoro::Task<> AuthBloc::onGetPrograms(std::shared_ptr<const AuthGetPrograms> event, EventEmitter emitter)
{
    const auto getPrograms = dependencies_.useCases.getPrograms;
    GetProgramsParams params{.domain = event->domain, .offset = event->offset, .limit = event->limit};
    const auto programs = co_await getPrograms->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!programs) {
        emitter.emitNew<AuthGetProgramsFailure>(programs.error());
    } else {
        emitter.emitNew<AuthGetProgramsSuccess>(programs->programs);
    }
}

QCoro::Task<> AuthBloc::onGetCountries(std::shared_ptr<const AuthGetCountries> event, EventEmitter emitter)
{
    const auto getCountries = dependencies_.useCases.getCountries;
    // The wizard's academic step shows both of its lists as loading meanwhile.
    emitter.emitNew<AuthGetProgramsLoading>();
    GetCountriesParams params{.domain = event->domain, .offset = event->offset, .limit = event->limit};
    const auto countries = co_await getCountries->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!countries) {
        emitter.emitNew<AuthGetCountriesFailure>(countries.error());
    } else {
        emitter.emitNew<AuthGetCountriesSuccess>(countries->countries);
    }
}

QCoro::Task<> AuthBloc::onAuthResetPassword(std::shared_ptr<const AuthResetPassword> event, EventEmitter emitter)
{
    const auto useCases = dependencies_.useCases;
    const AuthResetPassword::Fields& fields = event->fields;
    emitter.emitNew<AuthLoading>();
    if (!fields.skipAccountCheck) {
        const QString email = fields.email.value_or(QString());
        UserAccountExistParams check{.email = email};
        const auto exists = co_await useCases.accountExist->call(std::move(check));
        if (emitter.isDone()) {
            co_return;
        }
        // No reset is sent when the account could not be checked.
        if (!exists) {
            emitter.emitNew<AuthResetPasswordFailure>(exists.error());
            co_return;
        }
        if (!*exists) {
            emitter.emitNew<AuthAccountExistSuccess>(false, email);
            co_return;
        }
    }
    UserResetPasswordParams reset{.email = fields.email,
                                  .password = fields.password,
                                  .confirmPassword = fields.confirmPassword,
                                  .token = fields.token};
    const auto token = co_await useCases.resetPassword->call(std::move(reset));
    if (emitter.isDone()) {
        co_return;
    }
    if (!token) {
        emitter.emitNew<AuthResetPasswordFailure>(token.error());
    } else {
        emitter.emitNew<AuthResetPasswordSuccess>(*token);
    }
}

} // namespace velmora
