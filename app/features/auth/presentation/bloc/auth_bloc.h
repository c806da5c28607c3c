#pragma once

#include "core/state/bloc.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/bloc/auth_event.h"
#include "features/auth/presentation/bloc/auth_state.h"

#include <functional>
#include <memory>

namespace velmora {

class AppSocketCubit;
class AppUserCubit;

// The account's one state holder: every account screen adds its requests here. Every added event
// first emits AuthLoading (AuthGoogleLoading for Google), also one that is then dropped: each kind of
// request runs one at a time, and one added while its kind runs is dropped. An operation that yields
// a user pushes it into AppUserCubit before its success state (after it, for the profile update).
// Sign-out always ends the person's session on this machine: the refresh, the bus, the personal
// boxes, and AppUserSignedOut, on which every holder of the person's data goes back to its start.
class AuthBloc final : public Bloc<AuthState, AuthEvent> {
public:
    struct UseCases {
        std::shared_ptr<UserAccountExist> accountExist;
        std::shared_ptr<UserSignUp> signUp;
        std::shared_ptr<UserSignIn> signIn;
        std::shared_ptr<UserSignOut> signOut;
        std::shared_ptr<CurrentUser> currentUser;
        std::shared_ptr<UserResetPassword> resetPassword;
        std::shared_ptr<UserGoogleAuth> googleAuth;
        std::shared_ptr<UserAccountVerify> accountVerify;
        std::shared_ptr<UserResendVerificationCode> resendVerificationCode;
        std::shared_ptr<UserUpdateAccount> updateAccount;
        std::shared_ptr<GetPrograms> getPrograms;
        std::shared_ptr<GetCountries> getCountries;
    };

    struct Dependencies {
        UseCases useCases;
        std::shared_ptr<AppUserCubit> users;
        // Stopped at sign-out, so nothing of the person keeps arriving.
        std::shared_ptr<AppSocketCubit> bus;
    };

    explicit AuthBloc(Dependencies dependencies, QObject* parent = nullptr);

private:
    Dependencies dependencies_;
};

} // namespace velmora
