/*
 * Gives presentation code one callable object per settings operation, so it depends on UseCase and
 * Result and not on the repository itself. The repository pointer is held once, in a shared base
 * class.
 */
#pragma once

#include "core/common/usecase/usecase.h"
#include "features/settings/domain/repositories/settings_repository.h"

#include <memory>

namespace velmora {

// The settings operations, one use case each; each forwards its parameters to the repository.

class SettingsUseCaseBase {
public:
    explicit SettingsUseCaseBase(std::shared_ptr<SettingsRepository> repository) : repository_(std::move(repository)) {}

protected:
    // Shared, so several use cases can be built over the same repository. It is dereferenced
    // unchecked in each call, so it must not be null.
    std::shared_ptr<SettingsRepository> repository_;
};

class GetUserProfile final : public UseCase<NoParams, UserProfile>, private SettingsUseCaseBase {
public:
    using SettingsUseCaseBase::SettingsUseCaseBase;
    // Not a coroutine: the repository's task is returned as it is, and a failure reaches the
    // caller unchanged inside the Result.
    QCoro::Task<Result<UserProfile>> call(NoParams) override { return repository_->getUserProfile(); }
};

class UpdateUserProfile final : public UseCase<UpdateUserProfileParams, User>, private SettingsUseCaseBase {
public:
    using SettingsUseCaseBase::SettingsUseCaseBase;
    QCoro::Task<Result<User>> call(UpdateUserProfileParams params) override { return repository_->updateUserProfile(std::move(params)); }
};

class ChangePassword final : public UseCase<ChangePasswordParams, User>, private SettingsUseCaseBase {
public:
    using SettingsUseCaseBase::SettingsUseCaseBase;
    QCoro::Task<Result<User>> call(ChangePasswordParams params) override { return repository_->changePassword(std::move(params)); }
};

} // namespace velmora
