#pragma once

// The library's operations, one use case each, between the state holders and the library repository.

#include "core/common/usecase/usecase.h"
#include "features/library/domain/repositories/library_repository.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// Every paged library read asks for pages of this many records.
inline constexpr int kLibraryPageSize = 25;

// The conditions of the templates of one category (by its name), or of every category.
inline Json templatesOfCategory(const std::optional<QString>& category)
{
    return category ? Json::array({Json::array({"category_id.name", "=", *category})}) : Json::array();
}

// The conditions of the institutes of one country (by its two-letter code).
inline Json institutesOfCountry(const QString& countryCode)
{
    return Json::array({Json::array({"country_id.code", "=", countryCode})});
}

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
// The limit is always the page size.
struct GetGuildeLinesParams {
    Json domain = Json::array();
    int page = 0;
    int limit = kLibraryPageSize;
    bool forceRemote = false;
};
struct GetTemplateCategoriesParams {
    bool forceRemote = false;
};
struct UpdateCourseParams {
    qint64 courseId = 0;
    Json values = Json::object();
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

class GetGuildeLines final : public UseCase<GetGuildeLinesParams, GuidelineResponse>, LibraryUseCase {
public:
    using LibraryUseCase::LibraryUseCase;
    QCoro::Task<Result<GuidelineResponse>> call(GetGuildeLinesParams params) override
    {
        return repository_->getGuidelines(std::move(params.domain), params.forceRemote, kLibraryPageSize, params.page);
    }
};

class GetTemplateCategories final : public UseCase<GetTemplateCategoriesParams, std::vector<TemplateCategory>>, LibraryUseCase {
public:
    using LibraryUseCase::LibraryUseCase;
    QCoro::Task<Result<std::vector<TemplateCategory>>> call(GetTemplateCategoriesParams params) override
    {
        return repository_->getTemplateCategories(params.forceRemote);
    }
};

// Answers the id of the course the server saved.
class UpdateCourse final : public UseCase<UpdateCourseParams, qint64>, LibraryUseCase {
public:
    using LibraryUseCase::LibraryUseCase;
    QCoro::Task<Result<qint64>> call(UpdateCourseParams params) override
    {
        return repository_->updateCourse(std::move(params.values), params.courseId);
    }
};

} // namespace velmora
