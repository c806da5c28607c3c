/*
 * Wraps each call to the remote source in resultOf, so that callers get a Result to inspect.
 */
#include "features/settings/data/repositories/setting_repository_impl.h"

#include "core/error/result_of.h"

namespace velmora {

SettingRepositoryImpl::SettingRepositoryImpl(std::shared_ptr<SettingsRemoteDataSource> remote) : remote_(std::move(remote))
{
}

QCoro::Task<Result<UserProfile>> SettingRepositoryImpl::getUserProfile()
{
    // The closure captures the shared pointer, not `this`, so it keeps the source alive without
    // needing the repository.
    return resultOf([remote = remote_] { return remote->getUserProfile(); });
}

QCoro::Task<Result<User>> SettingRepositoryImpl::updateUserProfile(UpdateUserProfileParams params)
{
    // params is moved into the closure, which then owns the values the request reads.
    return resultOf([remote = remote_, params = std::move(params)] { return remote->updateUserProfile(params); });
}

QCoro::Task<Result<User>> SettingRepositoryImpl::changePassword(ChangePasswordParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->changePassword(params); });
}

} // namespace velmora
