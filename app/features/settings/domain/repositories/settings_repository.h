#pragma once

#include "core/common/entity/user.h"
#include "core/error/failure.h"
#include "features/settings/domain/entities/user_profile.h"
#include "features/settings/domain/settings_params.h"

#include <QCoro/QCoroTask>

namespace velmora {

// The settings feature's operations as results; nothing of them is cached.
class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    virtual QCoro::Task<Result<UserProfile>> getUserProfile() = 0;
    virtual QCoro::Task<Result<User>> updateUserProfile(UpdateUserProfileParams params) = 0;
    virtual QCoro::Task<Result<User>> changePassword(ChangePasswordParams params) = 0;
};

} // namespace velmora
