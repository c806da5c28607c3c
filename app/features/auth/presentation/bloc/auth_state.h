#pragma once

#include "core/common/entity/academic_program.h"
#include "core/common/entity/country.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "core/utils/secret.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// What AuthBloc tells the account screens. Every emission is a new object and reaches the listeners.
class AuthState : public StateBase {};

// The failure states: the screen shows failureText(failure).
class AuthFailureState : public AuthState {
public:
    explicit AuthFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

class AuthInitial final : public AuthState {};
// First state of every request but Google's; the route guard redirects nothing meanwhile.
class AuthLoading final : public AuthState {};
class AuthGoogleLoading final : public AuthState {};

// Signed in, or the stored session restored; the user is already in AppUserCubit.
class AuthSignInSuccess final : public AuthState {};
class AuthSignInFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};
// No valid stored session.
class AuthUserNotSignedIn final : public AuthState {};

class AuthSignUpSuccess final : public AuthState {};
class AuthSignUpFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};
// Sign-up found an existing account (true), or the reset found none (false).
class AuthAccountExistSuccess final : public AuthState {
public:
    AuthAccountExistSuccess(bool exists, QString email) : exists(exists), email(std::move(email)) {}
    const bool exists;
    const QString email;
};

// Finished, the user (or none when cancelled) already in AppUserCubit.
class AuthGoogleSuccess final : public AuthState {};
class AuthGoogleFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

class AuthSignOutSuccess final : public AuthState {};
// Signed out on this machine, but the secure store could not delete the session.
class AuthSignOutFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

class AuthVerificationSuccess final : public AuthState {};
class AuthVerificationFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

class AuthResendVerificationCodeSuccess final : public AuthState {};
class AuthResendVerificationCodeFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

class AuthUpdateAccountLoading final : public AuthState {};
// The user is pushed right after this state.
class AuthUpdateAccountSuccess final : public AuthState {};
class AuthUpdateAccountFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

// The profile wizard's lists are loading (emitted when the country list starts).
class AuthGetProgramsLoading final : public AuthState {};
class AuthGetProgramsSuccess final : public AuthState {
public:
    explicit AuthGetProgramsSuccess(std::vector<AcademicProgram> programs) : programs(std::move(programs)) {}
    const std::vector<AcademicProgram> programs;
};
class AuthGetProgramsFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

class AuthGetCountriesSuccess final : public AuthState {
public:
    explicit AuthGetCountriesSuccess(std::vector<Country> countries) : countries(std::move(countries)) {}
    const std::vector<Country> countries;
};
class AuthGetCountriesFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

// The reset request answered: the server's reset token, or none.
class AuthResetPasswordSuccess final : public AuthState {
public:
    explicit AuthResetPasswordSuccess(std::optional<Secret> token) : token(std::move(token)) {}
    const std::optional<Secret> token;
};
class AuthResetPasswordFailure final : public AuthFailureState {
public:
    using AuthFailureState::AuthFailureState;
};

} // namespace velmora
