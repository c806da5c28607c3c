/*
 * Ties each account event to the use case that answers it and turns the result into states. An
 * added event first yields a loading state; its operation then runs the call, and either the
 * success handler or the failure handler emits the outcome. Handlers that receive a user share one
 * user cubit and update it around their success state, while sign-out also stops the bus. Answers
 * such as an existing account or a refused code arrive as successful calls and are sorted into
 * states by the success handlers.
 */
#include "features/auth/presentation/bloc/auth_bloc.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/services/research/api/auth_client.h"

namespace velmora {

namespace {

// Written once start-up knows whether someone is signed in; nothing the restore reads is in it.
const QString kSessionChecked = QStringLiteral("[Auth] Session check at start-up: ");

// What a password reset came to: no account under the e-mail (nothing was sent), or the server's
// reset token (or none).
struct ResetAnswer {
    bool accountFound = true;
    std::optional<Secret> token;
};

// Droppable: a request asked again while it runs is not sent twice.
constexpr EventTransformer kOneAtATime = EventTransformer::Droppable;

} // namespace

// Starts at AuthInitial, which AuthAccountGate counts as not yet restored: whoever waits there is
// called only after an event has been added and its loading state has passed.
AuthBloc::AuthBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const AuthInitial>(), parent), dependencies_(std::move(dependencies))
{
    // The test is for Google alone, so the two list requests, for example, pass through
    // AuthLoading as well, and AuthAccountGate reports the bloc as busy meanwhile.
    onEveryEvent([](const AuthEvent& event, const EventEmitter& emitter) {
        if (dynamic_cast<const AuthGoogle*>(&event)) {
            emitter.emitNew<AuthGoogleLoading>();
        } else {
            emitter.emitNew<AuthLoading>();
        }
    });
    // Read from the member, since the parameter was moved from in the initialiser list.
    const UseCases& useCases = dependencies_.useCases;
    const std::shared_ptr<AppUserCubit> users = dependencies_.users;

    // Sign-up asks first whether the account exists: none is made then (the user is none).
    operation<AuthSignUp, std::optional<User>>({
        .call = [accountExist = useCases.accountExist, signUp = useCases.signUp](
                    const AuthSignUp& event, const EventEmitter& emitter) -> QCoro::Task<Result<std::optional<User>>> {
            UserAccountExistParams check{.email = event.email};
            const auto exists = co_await accountExist->call(std::move(check));
            // A check that fails ends the sign-up as AuthSignUpFailure: without a clear answer no
            // account is requested.
            if (!exists) {
                co_return std::unexpected(exists.error());
            }
            // isDone() is asked after the wait, since the emitter may have finished meanwhile;
            // then no sign-up request goes out.
            if (*exists || emitter.isDone()) {
                co_return std::nullopt;
            }
            UserSignUpParams params{.email = event.email, .password = event.password};
            const auto user = co_await signUp->call(std::move(params));
            if (!user) {
                co_return std::unexpected(user.error());
            }
            // Wrapped in an optional because an empty one already means that no account was made:
            // a new address gives exists = false, then a user here, then AuthSignUpSuccess.
            co_return std::optional<User>(*user);
        },
        .success = [users](const EventEmitter& emitter, const AuthSignUp& event, std::optional<User> user) {
            // An account that exists is an answer, not a failure, so it comes through here, and
            // the state carries the e-mail that was tried.
            if (!user) {
                emitter.emitNew<AuthAccountExistSuccess>(true, event.email);
                return;
            }
            users->updateUser(std::move(user));
            emitter.emitNew<AuthSignUpSuccess>();
        },
        .failure = emits<AuthSignUpFailure>(),
        .transformer = kOneAtATime,
    });
    operation<AuthSignIn, User>({
        .call = [signIn = useCases.signIn](const AuthSignIn& event, auto&) {
            return signIn->call(UserSignInParams{.email = event.email, .password = event.password});
        },
        .success = [users](const EventEmitter& emitter, const auto&, User user) {
            users->updateUser(std::move(user));
            emitter.emitNew<AuthSignInSuccess>();
        },
        .failure = emits<AuthSignInFailure>(),
        .transformer = kOneAtATime,
    });
    // Sign-out always ends the session on this machine, whatever the store could delete.
    operation<AuthSignOut, bool>({
        .call = [signOut = useCases.signOut, bus = dependencies_.bus](const auto&, auto&) -> QCoro::Task<Result<bool>> {
            // Deleting the session also ends its refresh chain, whether or not the store could delete it.
            auto signedOut = co_await signOut->call(NoParams{});
            // Whatever the store did, this run is signed out: nothing of the person keeps arriving.
            bus->stop();
            // The store's result is passed on unchanged after the bus has stopped, so a failed
            // deletion still ends in AuthSignOutFailure although the bus is already down.
            co_return signedOut;
        },
        .success = [](const EventEmitter& emitter, const auto&, bool) { emitter.emitNew<AuthSignOutSuccess>(); },
        .failure = emits<AuthSignOutFailure>(),
        .transformer = kOneAtATime,
        .after = [users](const auto&) { return users->clearBoxes(true); },
    });
    operation<AuthIsUserSingnedIn, User>({
        .call = [currentUser = useCases.currentUser](const auto&, auto&) { return currentUser->call(NoParams{}); },
        .success = [users](const EventEmitter& emitter, const auto&, User user) {
            qCInfo(lcAuth).noquote() << kSessionChecked + QStringLiteral("signed in");
            users->updateUser(std::move(user));
            emitter.emitNew<AuthSignInSuccess>();
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) {
            // Whatever kept the session from being restored ends here: the Failure goes unread,
            // and start-up goes on as signed out rather than with an error. This state also ends
            // the wait in AuthAccountGate.
            qCInfo(lcAuth).noquote() << kSessionChecked + QStringLiteral("signed out");
            emitter.emitNew<AuthUserNotSignedIn>();
        },
        .transformer = kOneAtATime,
    });
    operation<AuthGoogle, std::optional<User>>({
        .call = [googleAuth = useCases.googleAuth](const auto&, auto&) { return googleAuth->call(NoParams{}); },
        // None when the user cancelled: the holder goes back to no user.
        .success = [users](const EventEmitter& emitter, const auto&, std::optional<User> user) {
            users->updateUser(std::move(user));
            // Emitted after a cancel too, so a listener has to look in the user cubit to learn
            // whether someone is signed in.
            emitter.emitNew<AuthGoogleSuccess>();
        },
        .failure = emits<AuthGoogleFailure>(),
        .transformer = kOneAtATime,
    });
    operation<AuthVerifyAccount, bool>({
        .call = [verify = useCases.accountVerify](const AuthVerifyAccount& event, auto&) {
            return verify->call(UserAccountVerifyParams{.email = event.email, .code = event.code});
        },
        .success = [](const EventEmitter& emitter, const auto&, bool verified) {
            // The call can succeed and still bring a no: false is the server's refusal, while a
            // call that went wrong goes to the failure handler below.
            if (verified) {
                emitter.emitNew<AuthVerificationSuccess>();
            } else {
                // The same state as for a failed call, so a listener can treat both alike; the
                // failure kind tells them apart.
                emitter.emitNew<AuthVerificationFailure>(
                    Failure{FailureKind::CodeRefused, QStringLiteral("the server did not accept the code")});
            }
        },
        .failure = emits<AuthVerificationFailure>(),
        .transformer = kOneAtATime,
    });
    operation<AuthResendVerificationCode, bool>({
        .call = [resend = useCases.resendVerificationCode](const AuthResendVerificationCode& event, auto&) {
            return resend->call(UserResendVerificationCodeParams{.email = event.email, .isReset = event.isReset});
        },
        .success = [](const EventEmitter& emitter, const auto&, bool sent) {
            if (sent) {
                emitter.emitNew<AuthResendVerificationCodeSuccess>();
            } else {
                emitter.emitNew<AuthResendVerificationCodeFailure>(
                    Failure{FailureKind::CodeNotSent, QStringLiteral("the server did not send a code")});
            }
        },
        .failure = emits<AuthResendVerificationCodeFailure>(),
        .transformer = kOneAtATime,
    });
    operation<AuthUpdateAccount, User>({
        .loading = emits<AuthUpdateAccountLoading>(),
        .call = [update = useCases.updateAccount](const AuthUpdateAccount& event, auto&) {
            return update->call(UserUpdateAccountParams{.fields = event.fields});
        },
        // The wizard leaves on the success state; the guard then follows the pushed user.
        .success = [users](const EventEmitter& emitter, const auto&, User user) {
            // CompleteProfilePage forgets its edited fields on this state, and the record pushed
            // next can then fill the whole form. In the other order the old edits would be laid
            // over the saved record.
            emitter.emitNew<AuthUpdateAccountSuccess>();
            users->updateUser(std::move(user));
        },
        .failure = emits<AuthUpdateAccountFailure>(),
        .transformer = kOneAtATime,
    });
    // Has no loading state of its own: AuthGetProgramsLoading comes from the country request
    // below, so a screen that asks for the programs alone sees only AuthLoading.
    operation<AuthGetPrograms, AcademicProgramResponse>({
        .call = [getPrograms = useCases.getPrograms](const AuthGetPrograms& event, auto&) {
            return getPrograms->call(GetProgramsParams{.domain = event.domain, .offset = event.offset, .limit = event.limit});
        },
        .success = [](const EventEmitter& emitter, const auto&, AcademicProgramResponse programs) {
            emitter.emitNew<AuthGetProgramsSuccess>(std::move(programs.programs));
        },
        .failure = emits<AuthGetProgramsFailure>(),
        .transformer = kOneAtATime,
    });
    operation<AuthGetCountries, CountriesResponse>({
        // The wizard's academic step shows both of its lists as loading meanwhile.
        .loading = emits<AuthGetProgramsLoading>(),
        .call = [getCountries = useCases.getCountries](const AuthGetCountries& event, auto&) {
            return getCountries->call(GetCountriesParams{.domain = event.domain, .offset = event.offset, .limit = event.limit});
        },
        .success = [](const EventEmitter& emitter, const auto&, CountriesResponse countries) {
            emitter.emitNew<AuthGetCountriesSuccess>(std::move(countries.countries));
        },
        .failure = emits<AuthGetCountriesFailure>(),
        .transformer = kOneAtATime,
    });
    // The reset asks first whether the account exists, unless told not to; no reset is sent when the
    // account could not be checked or is not there.
    operation<AuthResetPassword, ResetAnswer>({
        .loading = emits<AuthLoading>(),
        .call = [accountExist = useCases.accountExist, resetPassword = useCases.resetPassword](
                    const AuthResetPassword& event, const EventEmitter& emitter) -> QCoro::Task<Result<ResetAnswer>> {
            const AuthResetPassword::Fields& fields = event.fields;
            if (!fields.skipAccountCheck) {
                UserAccountExistParams check{.email = fields.email.value_or(QString())};
                const auto exists = co_await accountExist->call(std::move(check));
                if (!exists) {
                    co_return std::unexpected(exists.error());
                }
                // The reverse of sign-up: here a missing account stops the request. For an address
                // without one, exists is false, accountFound becomes false, and the outcome is
                // AuthAccountExistSuccess(false, email), with no reset sent.
                if (!*exists || emitter.isDone()) {
                    co_return ResetAnswer{.accountFound = false};
                }
            }
            // One request serves both pages: absent fields stay absent, so the first sends the
            // e-mail alone and the second the two passwords with the token.
            UserResetPasswordParams reset{.email = fields.email,
                                          .password = fields.password,
                                          .confirmPassword = fields.confirmPassword,
                                          .token = fields.token};
            const auto token = co_await resetPassword->call(std::move(reset));
            if (!token) {
                co_return std::unexpected(token.error());
            }
            co_return ResetAnswer{.token = *token};
        },
        .success = [](const EventEmitter& emitter, const AuthResetPassword& event, ResetAnswer answer) {
            if (answer.accountFound) {
                emitter.emitNew<AuthResetPasswordSuccess>(std::move(answer.token));
            } else {
                // The state sign-up uses for an existing account, here with false; listeners have
                // to read the flag and not just the type.
                emitter.emitNew<AuthAccountExistSuccess>(false, event.fields.email.value_or(QString()));
            }
        },
        .failure = emits<AuthResetPasswordFailure>(),
        .transformer = kOneAtATime,
    });
}

} // namespace velmora
