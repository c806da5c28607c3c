#pragma once

#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

namespace velmora {

// The remote source's answers as results; the two reference lists through the one cache policy,
// kept for an hour whoever is signed in.
class AuthRepositoryImpl final : public AuthRepository {
public:
    AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, std::shared_ptr<AuthLocalDataSource> local);

    QCoro::Task<Result<User>> signInWithEmailPassword(UserSignInParams params) override;
    QCoro::Task<Result<User>> signupWithEmailPassword(UserSignUpParams params) override;
    QCoro::Task<Result<std::optional<User>>> signInWithGoogle() override;
    QCoro::Task<Result<User>> getCurrentUser() override;
    QCoro::Task<Result<bool>> signOut() override;
    QCoro::Task<Result<bool>> verifyAccount(UserAccountVerifyParams params) override;
    QCoro::Task<Result<bool>> resendVerificationCode(UserResendVerificationCodeParams params) override;
    QCoro::Task<Result<std::optional<Secret>>> resetPassword(UserResetPasswordParams params) override;
    QCoro::Task<Result<bool>> accountExist(UserAccountExistParams params) override;
    QCoro::Task<Result<User>> updateAccount(UserUpdateAccountParams params) override;
    // Cached, the length of a cached answer is the number of cached items.
    QCoro::Task<Result<CountriesResponse>> getCountries(GetCountriesParams params) override;
    QCoro::Task<Result<AcademicProgramResponse>> getPrograms(GetProgramsParams params) override;

private:
    std::shared_ptr<AuthRemoteDataSource> remote_;
    std::shared_ptr<AuthLocalDataSource> local_;
};

} // namespace velmora
