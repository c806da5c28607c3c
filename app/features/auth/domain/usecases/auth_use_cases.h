/*
 * Gives the callers of the account feature one small object per operation, all run through call().
 * A use case takes its parameter and answer types from UseCase and its repository from
 * AuthUseCaseBase, whose constructor it inherits. It adds no checks or state of its own, so
 * failures and empty answers arrive just as the repository returned them.
 */
#pragma once

#include "core/common/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>
#include <optional>

namespace velmora {

// The account operations, one use case each; each forwards its parameters to the repository.

// What every account use case holds.
class AuthUseCaseBase {
public:
    // The pointer must not be null, because call() dereferences it without a check. Being explicit
    // carries over to the inherited constructors, so a repository never turns into a use case by
    // implicit conversion.
    explicit AuthUseCaseBase(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

protected:
    // Shared ownership lets many use cases work on one repository and keeps it alive as long as
    // one of them exists.
    std::shared_ptr<AuthRepository> repository_;
};

// The base is private, here and below, so the repository stays out of reach of callers; the
// inherited constructor remains public all the same.
class UserSignUp final : public UseCase<UserSignUpParams, User>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<User>> call(UserSignUpParams params) override { return repository_->signupWithEmailPassword(std::move(params)); }
};

class UserSignIn final : public UseCase<UserSignInParams, User>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<User>> call(UserSignInParams params) override { return repository_->signInWithEmailPassword(std::move(params)); }
};

// NoParams fills the parameter slot of UseCase for operations that need no input.
class UserSignOut final : public UseCase<NoParams, bool>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<bool>> call(NoParams) override { return repository_->signOut(); }
};

// Having no valid session is reported as a failure, so callers must handle that case rather than
// look for an empty user.
class CurrentUser final : public UseCase<NoParams, User>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<User>> call(NoParams) override { return repository_->getCurrentUser(); }
};

// Serves both steps of a password reset, told apart by which optional fields are set. A success
// may still hold no token.
class UserResetPassword final : public UseCase<UserResetPasswordParams, std::optional<Secret>>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<std::optional<Secret>>> call(UserResetPasswordParams params) override { return repository_->resetPassword(std::move(params)); }
};

// Callers have two things to check: whether the result is a failure, and whether a successful one
// holds a user, as it is empty after a cancelled sign-in.
class UserGoogleAuth final : public UseCase<NoParams, std::optional<User>>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<std::optional<User>>> call(NoParams) override { return repository_->signInWithGoogle(); }
};

// A false answer and a failed call are different outcomes: the first is a value inside the result,
// the second a failure.
class UserAccountExist final : public UseCase<UserAccountExistParams, bool>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<bool>> call(UserAccountExistParams params) override { return repository_->accountExist(std::move(params)); }
};

class UserAccountVerify final : public UseCase<UserAccountVerifyParams, bool>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<bool>> call(UserAccountVerifyParams params) override { return repository_->verifyAccount(std::move(params)); }
};

class UserResendVerificationCode final : public UseCase<UserResendVerificationCodeParams, bool>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<bool>> call(UserResendVerificationCodeParams params) override { return repository_->resendVerificationCode(std::move(params)); }
};

class UserUpdateAccount final : public UseCase<UserUpdateAccountParams, User>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<User>> call(UserUpdateAccountParams params) override { return repository_->updateAccount(std::move(params)); }
};

// The answer may come from the local cache, in which case the parameters have no effect on it.
class GetPrograms final : public UseCase<GetProgramsParams, AcademicProgramResponse>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<AcademicProgramResponse>> call(GetProgramsParams params) override { return repository_->getPrograms(std::move(params)); }
};

// GetCountriesParams and GetProgramsParams are aliases of one struct, so the compiler will not
// notice if the two are swapped. Left at their defaults, they ask for every record from offset 0.
class GetCountries final : public UseCase<GetCountriesParams, CountriesResponse>, private AuthUseCaseBase {
public:
    using AuthUseCaseBase::AuthUseCaseBase;
    QCoro::Task<Result<CountriesResponse>> call(GetCountriesParams params) override { return repository_->getCountries(std::move(params)); }
};

} // namespace velmora
