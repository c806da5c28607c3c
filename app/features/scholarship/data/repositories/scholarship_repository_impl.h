/*
 * Declares the repository that answers the scholarship operations from one shared remote source.
 */
#pragma once

#include "features/scholarship/data/source/remote/scholarship_remote_data_source.h"
#include "features/scholarship/domain/repositories/scholarship_repository.h"

#include <memory>

namespace velmora {

// Over the remote source alone: the scholarship feature caches nothing.
class ScholarshipRepositoryImpl final : public ScholarshipRepository {
public:
    explicit ScholarshipRepositoryImpl(std::shared_ptr<ScholarshipRemoteDataSource> remote);

    QCoro::Task<Result<User>> subscribe(ScholarshipSubscriptionForm form) override;
    QCoro::Task<Result<std::vector<Country>>> getCountries() override;
    QCoro::Task<Result<std::vector<ScholarshipStudyField>>> getStudyFields() override;

private:
    // Each operation copies this pointer into its lambda, so a call under way keeps the source
    // alive by itself.
    std::shared_ptr<ScholarshipRemoteDataSource> remote_;
};

} // namespace velmora
