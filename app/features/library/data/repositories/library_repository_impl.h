/*
 * Declares the repository that answers the library's lists from the remote source or the local
 * cache and sends course changes to the remote source. Both sources are shared, and the reads copy
 * these pointers into their coroutines, so a read under way does not depend on the repository
 * staying alive.
 */
#pragma once

#include "features/library/domain/repositories/library_repository.h"

#include <memory>

namespace velmora {

class LibraryLocalDataSource;
class LibraryRemoteDataSource;

class LibraryRepositoryImpl final : public LibraryRepository {
public:
    LibraryRepositoryImpl(std::shared_ptr<LibraryRemoteDataSource> remote, std::shared_ptr<LibraryLocalDataSource> local)
        : remote_(std::move(remote)), local_(std::move(local))
    {
    }

    QCoro::Task<Result<CourseResponse>> getCourses(Json domain, bool forceRemote, int limit, int page) override;
    QCoro::Task<Result<GuidelineResponse>> getGuidelines(Json domain, bool forceRemote, int limit, int page) override;
    QCoro::Task<Result<TemplateResponse>> getTemplates(Json domain, int limit, int page) override;
    QCoro::Task<Result<std::vector<TemplateCategory>>> getTemplateCategories(bool forceRemote) override;
    QCoro::Task<Result<qint64>> updateCourse(Json values, qint64 courseId) override;

private:
    std::shared_ptr<LibraryRemoteDataSource> remote_;
    std::shared_ptr<LibraryLocalDataSource> local_;
};

} // namespace velmora
