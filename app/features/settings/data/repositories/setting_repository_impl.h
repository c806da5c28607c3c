/*
 * Declares the settings repository that sends its requests through one shared remote source and
 * returns each outcome as a Result.
 */
#pragma once

#include "features/settings/data/source/remote/settings_remote_data_source.h"
#include "features/settings/domain/repositories/settings_repository.h"

#include <memory>

namespace velmora {

// The remote source's answers as results: a ServerException becomes its failure.
class SettingRepositoryImpl final : public SettingsRepository {
public:
    explicit SettingRepositoryImpl(std::shared_ptr<SettingsRemoteDataSource> remote);

    QCoro::Task<Result<UserProfile>> getUserProfile() override;
    QCoro::Task<Result<User>> updateUserProfile(UpdateUserProfileParams params) override;
    QCoro::Task<Result<User>> changePassword(ChangePasswordParams params) override;

private:
    // Shared with the closures of the calls; it is dereferenced without a check, so it must not be
    // null.
    std::shared_ptr<SettingsRemoteDataSource> remote_;
};

} // namespace velmora
