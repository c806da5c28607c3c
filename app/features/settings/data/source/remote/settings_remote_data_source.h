#pragma once

#include "core/common/entity/user.h"
#include "features/settings/domain/entities/user_profile.h"
#include "features/settings/domain/settings_params.h"

#include <QCoro/QCoroTask>

namespace velmora {

// The settings feature's way to the server. Every operation throws ServerException, carrying the
// failure of the call that failed, after logging "❌ [Settings] Error in <operation>: <failure>".
class SettingsRemoteDataSource {
public:
    virtual ~SettingsRemoteDataSource() = default;

    virtual QCoro::Task<UserProfile> getUserProfile() = 0;
    // The server answers with a new session, which is stored; the user read from it.
    virtual QCoro::Task<User> updateUserProfile(UpdateUserProfileParams params) = 0;
    virtual QCoro::Task<User> changePassword(ChangePasswordParams params) = 0;
};

} // namespace velmora
