#include "features/settings/data/repositories/setting_repository_impl.h"

#include "core/error/exceptions.h"

namespace velmora {

namespace {

// The remote operation's value, or the failure its ServerException carries. Any other error is a
// fault of ours and reaches the caller.
template <class Make>
auto asResult(Make make) -> QCoro::Task<Result<typename decltype(make())::value_type>>
{
    try {
        co_return co_await make();
    } catch (const ServerException& error) {
        co_return std::unexpected(error.failure());
    }
}

} // namespace

SettingRepositoryImpl::SettingRepositoryImpl(std::shared_ptr<SettingsRemoteDataSource> remote) : remote_(std::move(remote))
{
}

QCoro::Task<Result<UserProfile>> SettingRepositoryImpl::getUserProfile()
{
    return asResult([remote = remote_] { return remote->getUserProfile(); });
}

QCoro::Task<Result<User>> SettingRepositoryImpl::updateUserProfile(UpdateUserProfileParams params)
{
    return asResult([remote = remote_, params = std::move(params)] { return remote->updateUserProfile(params); });
}

QCoro::Task<Result<User>> SettingRepositoryImpl::changePassword(ChangePasswordParams params)
{
    return asResult([remote = remote_, params = std::move(params)] { return remote->changePassword(params); });
}

} // namespace velmora
