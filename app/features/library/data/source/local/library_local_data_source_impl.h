#pragma once

#include "core/data/base_local_data_source_impl.h"
#include "features/library/data/source/local/library_local_data_source.h"

namespace velmora {

class BoxBatch;

class LibraryLocalDataSourceImpl final : public BaseLocalDataSourceImpl, public LibraryLocalDataSource {
public:
    using BaseLocalDataSourceImpl::BaseLocalDataSourceImpl;

    QCoro::Task<std::vector<Course>> loadCourses() override;
    QCoro::Task<std::vector<Template>> loadTemplates() override;

    // The writes that merge newer records into the cached list: a record replaces the cached one of
    // its id, new ids are added, and the list is stored highest id first. Pages read one after another
    // so add up in the box.
    static void mergeCourses(BoxBatch& batch, const std::vector<Course>& cached, const std::vector<Course>& newer);
    static void mergeTemplates(BoxBatch& batch, const std::vector<Template>& cached, const std::vector<Template>& newer);
};

} // namespace velmora
