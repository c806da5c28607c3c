/*
 * Passes each scholarship operation on to the remote source and wraps it with resultOf(), so
 * callers get a Result.
 */
#include "features/scholarship/data/repositories/scholarship_repository_impl.h"

#include "core/error/result_of.h"

namespace velmora {

ScholarshipRepositoryImpl::ScholarshipRepositoryImpl(std::shared_ptr<ScholarshipRemoteDataSource> remote)
    : remote_(std::move(remote))
{
}

QCoro::Task<Result<User>> ScholarshipRepositoryImpl::subscribe(ScholarshipSubscriptionForm form)
{
    // The lambda holds its own share of the remote source instead of this, so the call does not
    // read the repository's fields once it runs.
    return resultOf([remote = remote_, form = std::move(form)] { return remote->subscribe(form); });
}

QCoro::Task<Result<std::vector<Country>>> ScholarshipRepositoryImpl::getCountries()
{
    return resultOf([remote = remote_] { return remote->getCountries(); });
}

QCoro::Task<Result<std::vector<ScholarshipStudyField>>> ScholarshipRepositoryImpl::getStudyFields()
{
    return resultOf([remote = remote_] { return remote->getStudyFields(); });
}

} // namespace velmora
