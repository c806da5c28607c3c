/*
 * Gives each scholarship operation its own callable object over a shared repository. The base
 * class holds the repository pointer, and each use case inherits its constructor and adds a single
 * call() that returns the repository's task unchanged, so failures arrive in the Result the
 * repository made.
 */
#pragma once

#include "core/common/usecase/usecase.h"
#include "features/scholarship/domain/repositories/scholarship_repository.h"

#include <memory>

namespace velmora {

// The scholarship operations, one use case each; each forwards to the repository.

class ScholarshipUseCaseBase {
public:
    explicit ScholarshipUseCaseBase(std::shared_ptr<ScholarshipRepository> repository) : repository_(std::move(repository)) {}

protected:
    // Protected for the call() methods; as the use cases inherit this base privately, their users
    // cannot reach the repository through them.
    std::shared_ptr<ScholarshipRepository> repository_;
};

class UserSubscribe final : public UseCase<UserSubscribeParams, User>, private ScholarshipUseCaseBase {
public:
    using ScholarshipUseCaseBase::ScholarshipUseCaseBase;
    // The parameters come by value, so the form can be moved on to the repository without another
    // copy.
    QCoro::Task<Result<User>> call(UserSubscribeParams params) override { return repository_->subscribe(std::move(params.form)); }
};

class GetScholarshipCountries final : public UseCase<NoParams, std::vector<Country>>, private ScholarshipUseCaseBase {
public:
    using ScholarshipUseCaseBase::ScholarshipUseCaseBase;
    QCoro::Task<Result<std::vector<Country>>> call(NoParams) override { return repository_->getCountries(); }
};

class GetScholarshipStudyFields final : public UseCase<NoParams, std::vector<ScholarshipStudyField>>,
                                        private ScholarshipUseCaseBase {
public:
    using ScholarshipUseCaseBase::ScholarshipUseCaseBase;
    QCoro::Task<Result<std::vector<ScholarshipStudyField>>> call(NoParams) override { return repository_->getStudyFields(); }
};

} // namespace velmora
