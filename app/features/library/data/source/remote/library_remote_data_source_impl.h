/*
 * Declares the library data source that works through the research service; it keeps only a shared
 * handle to that service, and each call is built from its arguments alone.
 */
#pragma once

#include "features/library/data/source/remote/library_remote_data_source.h"

#include <memory>

namespace velmora {

class ResearchService;

// Reads "slide.channel", "research.template", "research.template.category" and "academic.institute"
// through the record search, and saves a course's marks.
class LibraryRemoteDataSourceImpl final : public LibraryRemoteDataSource {
public:
    // The service must not be null: each operation calls through it unchecked.
    explicit LibraryRemoteDataSourceImpl(std::shared_ptr<ResearchService> research) : research_(std::move(research)) {}

    QCoro::Task<CourseResponse> getCourses(Json domain, int limit, int page) override;
    QCoro::Task<TemplateResponse> getTemplates(Json domain, int limit, int page) override;
    QCoro::Task<GuidelineResponse> getGuidelines(Json domain, int limit, int page) override;
    QCoro::Task<std::vector<TemplateCategory>> getTemplateCategories() override;
    QCoro::Task<qint64> updateCourse(Json values, qint64 courseId) override;

private:
    // Copied into each call's lambda, which shares ownership.
    std::shared_ptr<ResearchService> research_;
};

} // namespace velmora
