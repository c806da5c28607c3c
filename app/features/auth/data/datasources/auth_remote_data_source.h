#pragma once

#include "core/common/entity/user.h"
#include "core/common/response/academic_program_response.h"
#include "core/common/response/countries_response.h"
#include "core/utils/clock.h"
#include "features/auth/domain/auth_params.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace velmora {

class ResearchService;
class TokenRefreshScheduler;

// The account feature's way to the server. Every operation throws ServerException, carrying the
// failure of the call that failed, after logging "❌ [Auth] Error in <operation>: <kind>: <message>".
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    virtual QCoro::Task<User> signInWithEmailPassword(UserSignInParams params) = 0;
    virtual QCoro::Task<User> signupWithEmailPassword(UserSignUpParams params) = 0;
    // Nothing when the user cancelled.
    virtual QCoro::Task<std::optional<User>> signInWithGoogle() = 0;
    virtual QCoro::Task<User> getCurrentUser() = 0;
    virtual QCoro::Task<bool> signOut() = 0;
    virtual QCoro::Task<bool> verifyAccount(UserAccountVerifyParams params) = 0;
    virtual QCoro::Task<bool> resendVerificationCode(UserResendVerificationCodeParams params) = 0;
    virtual QCoro::Task<std::optional<Secret>> resetPassword(UserResetPasswordParams params) = 0;
    virtual QCoro::Task<bool> accountExist(UserAccountExistParams params) = 0;
    virtual QCoro::Task<User> updateAccount(UserUpdateAccountParams params) = 0;
    virtual QCoro::Task<CountriesResponse> getCountries(GetCountriesParams params) = 0;
    virtual QCoro::Task<AcademicProgramResponse> getPrograms(GetProgramsParams params) = 0;
};

// Over the auth and database clients of ResearchService. It keeps no state: the refresh chain lives
// in the one TokenRefreshScheduler, which every stored session reschedules; a restored session is
// handed to it here.
class AuthRemoteDataSourceImpl final : public AuthRemoteDataSource {
public:
    AuthRemoteDataSourceImpl(std::shared_ptr<ResearchService> research, std::shared_ptr<TokenRefreshScheduler> refresh,
                             std::shared_ptr<const Clock> clock = systemClock());

    QCoro::Task<User> signInWithEmailPassword(UserSignInParams params) override;
    QCoro::Task<User> signupWithEmailPassword(UserSignUpParams params) override;
    QCoro::Task<std::optional<User>> signInWithGoogle() override;
    // The stored session's user while it has not expired; an expired one is not refreshed, and
    // fails with "User not authenticated" like a missing one.
    QCoro::Task<User> getCurrentUser() override;
    QCoro::Task<bool> signOut() override;
    QCoro::Task<bool> verifyAccount(UserAccountVerifyParams params) override;
    QCoro::Task<bool> resendVerificationCode(UserResendVerificationCodeParams params) override;
    QCoro::Task<std::optional<Secret>> resetPassword(UserResetPasswordParams params) override;
    QCoro::Task<bool> accountExist(UserAccountExistParams params) override;
    QCoro::Task<User> updateAccount(UserUpdateAccountParams params) override;
    // Every "res.country" by "name asc"; one record of another shape fails the read.
    QCoro::Task<CountriesResponse> getCountries(GetCountriesParams params) override;
    // Every "academic.program" by "id desc"; one record of another shape fails the read.
    QCoro::Task<AcademicProgramResponse> getPrograms(GetProgramsParams params) override;

    static constexpr auto kNotAuthenticated = "User not authenticated";

private:
    QCoro::Task<User> restore();

    std::shared_ptr<ResearchService> research_;
    std::shared_ptr<TokenRefreshScheduler> refresh_;
    std::shared_ptr<const Clock> clock_;
};

} // namespace velmora
