#pragma once

#include "core/data/base_local_data_source_impl.h"
#include "features/library/data/source/local/library_local_data_source.h"

#include <optional>

namespace velmora {

class BoxBatch;

class LibraryLocalDataSourceImpl final : public BaseLocalDataSourceImpl, public LibraryLocalDataSource {
public:
    using BaseLocalDataSourceImpl::BaseLocalDataSourceImpl;

    QCoro::Task<std::vector<Course>> loadCourses() override;
    QCoro::Task<std::vector<Guideline>> loadGuidelines() override;
    QCoro::Task<std::vector<Template>> loadTemplates() override;
    QCoro::Task<std::vector<TemplateCategory>> loadTemplateCategories() override;

    QCoro::Task<Result<void>> deleteCourse(qint64 id) override;
    QCoro::Task<Result<void>> deleteGuideline(qint64 id) override;
    QCoro::Task<Result<void>> deleteTemplate(qint64 id) override;
    QCoro::Task<Result<void>> deleteTemplateCategory(qint64 id) override;

    // The writes that merge newer records into the cached list: a record replaces the cached one of
    // its id, new ids are added, and the list is stored highest id first. Pages read one after another
    // so add up in the box.
    static void mergeCourses(BoxBatch& batch, const std::vector<Course>& cached, const std::vector<Course>& newer);
    static void mergeGuidelines(BoxBatch& batch, const std::vector<Guideline>& cached, const std::vector<Guideline>& newer);
    static void mergeTemplates(BoxBatch& batch, const std::vector<Template>& cached, const std::vector<Template>& newer);
    static void mergeTemplateCategories(BoxBatch& batch, const std::vector<TemplateCategory>& cached,
                                        const std::vector<TemplateCategory>& newer);

    // The write that keeps the ids of a server answer under the slug's answer key, in their order.
    static void keepAnswer(BoxBatch& batch, const QString& slug, std::vector<qint64> ids);
    // The ids of the slug's last server answer among the values read; none when none was kept. Throws
    // when what is kept is not a list of ids.
    static std::optional<std::vector<qint64>> answerIn(const BoxValues& values, const QString& slug);

private:
    QCoro::Task<Result<void>> deleteRecord(QString slug, QString key, qint64 id, const char* noun);
};

} // namespace velmora
