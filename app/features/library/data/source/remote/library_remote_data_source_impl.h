#pragma once

#include "features/library/data/source/remote/library_remote_data_source.h"

#include <memory>

namespace velmora {

class ResearchService;

// Reads "slide.channel" and "research.template" through the record search.
class LibraryRemoteDataSourceImpl final : public LibraryRemoteDataSource {
public:
    explicit LibraryRemoteDataSourceImpl(std::shared_ptr<ResearchService> research) : research_(std::move(research)) {}

    QCoro::Task<CourseResponse> getCourses(Json domain, int limit, int page) override;
    QCoro::Task<TemplateResponse> getTemplates(Json domain, int limit, int page) override;

private:
    std::shared_ptr<ResearchService> research_;
};

} // namespace velmora
