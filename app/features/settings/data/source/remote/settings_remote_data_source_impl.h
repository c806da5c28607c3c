#pragma once

#include "features/settings/data/source/remote/settings_remote_data_source.h"

#include <memory>

namespace velmora {

class ResearchService;

// Over the database and auth clients of ResearchService; it keeps no state.
class SettingsRemoteDataSourceImpl final : public SettingsRemoteDataSource {
public:
    explicit SettingsRemoteDataSourceImpl(std::shared_ptr<ResearchService> research);

    // Posts "auth/profile" with empty params.
    QCoro::Task<UserProfile> getUserProfile() override;
    // Posts "auth/profile-update" with all seven profile keys, null for each one not given.
    QCoro::Task<User> updateUserProfile(UpdateUserProfileParams params) override;
    // Posts "auth/change-password".
    QCoro::Task<User> changePassword(ChangePasswordParams params) override;

private:
    std::shared_ptr<ResearchService> research_;
};

} // namespace velmora
