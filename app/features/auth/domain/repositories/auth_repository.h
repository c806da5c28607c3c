#pragma once

#include "core/common/entity/user.h"
#include "core/common/response/academic_program_response.h"
#include "core/common/response/countries_response.h"
#include "core/error/failure.h"
#include "features/auth/domain/auth_params.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace velmora {

// The account operations, as results: a failure or the value. Never throws.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<Result<User>> signInWithEmailPassword(UserSignInParams params) = 0;
    virtual QCoro::Task<Result<User>> signupWithEmailPassword(UserSignUpParams params) = 0;
    // Nothing when the user cancelled.
    virtual QCoro::Task<Result<std::optional<User>>> signInWithGoogle() = 0;
    // The stored session's user; a failure when there is no valid session.
    virtual QCoro::Task<Result<User>> getCurrentUser() = 0;
    virtual QCoro::Task<Result<bool>> signOut() = 0;
    virtual QCoro::Task<Result<bool>> verifyAccount(UserAccountVerifyParams params) = 0;
    virtual QCoro::Task<Result<bool>> resendVerificationCode(UserResendVerificationCodeParams params) = 0;
    // The server's reset token, or nothing.
    virtual QCoro::Task<Result<std::optional<Secret>>> resetPassword(UserResetPasswordParams params) = 0;
    virtual QCoro::Task<Result<bool>> accountExist(UserAccountExistParams params) = 0;
    virtual QCoro::Task<Result<User>> updateAccount(UserUpdateAccountParams params) = 0;
    // From the box while it was filled less than an hour ago, else from the server.
    virtual QCoro::Task<Result<CountriesResponse>> getCountries(GetCountriesParams params) = 0;
    virtual QCoro::Task<Result<AcademicProgramResponse>> getPrograms(GetProgramsParams params) = 0;
};

} // namespace velmora
