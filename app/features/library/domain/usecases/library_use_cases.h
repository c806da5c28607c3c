#pragma once

// The library's operations, one use case each, between the state holders and the library repository.

#include "core/common/usecase/usecase.h"
#include "features/library/domain/repositories/library_repository.h"

#include <memory>

namespace velmora {

// Every paged library read asks for pages of this many records.
inline constexpr int kLibraryPageSize = 25;

// The course list is read whole: the domain is not passed on, and the limit is always the page size.
struct GetCoursesParams {
    Json domain = Json::array();
    int page = 0;
    int limit = kLibraryPageSize;
    bool forceRemote = false;
};
// The template list always comes from the server: forceRemote is not passed on.
struct GetTemplatesParams {
    Json domain = Json::array();
    int page = 0;
    int limit = kLibraryPageSize;
    bool forceRemote = false;
};

// The repository every library use case forwards to.
class LibraryUseCase {
public:
    explicit LibraryUseCase(std::shared_ptr<LibraryRepository> repository) : repository_(std::move(repository)) {}

protected:
    std::shared_ptr<LibraryRepository> repository_;
};

class GetCourses final : public UseCase<GetCoursesParams, CourseResponse>, LibraryUseCase {
public:
    using LibraryUseCase::LibraryUseCase;
    QCoro::Task<Result<CourseResponse>> call(GetCoursesParams params) override
    {
        return repository_->getCourses(Json::array(), params.forceRemote, kLibraryPageSize, params.page);
    }
};

class GetTemplates final : public UseCase<GetTemplatesParams, TemplateResponse>, LibraryUseCase {
public:
    using LibraryUseCase::LibraryUseCase;
    QCoro::Task<Result<TemplateResponse>> call(GetTemplatesParams params) override
    {
        return repository_->getTemplates(std::move(params.domain), kLibraryPageSize, params.page);
    }
};

} // namespace velmora
