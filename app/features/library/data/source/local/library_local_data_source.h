#pragma once

#include "core/common/entity/course.h"
#include "core/common/entity/guideline.h"
#include "core/common/entity/template.h"
#include "core/common/entity/template_category.h"
#include "core/data/base_local_data_source.h"
#include "core/error/failure.h"

#include <QString>

#include <vector>

namespace velmora {

// The library box ("libraryBox"): the courses, guidelines, templates and template categories, each
// list in its cached JSON form, highest id first, with the keys of the query last fetched. Beside each
// query the box keeps the ids of the records its server answer held, in the server's order, so a
// cached answer holds what that query returned and nothing merged in by another.
class LibraryLocalDataSource : public virtual BaseLocalDataSource {
public:
    static inline const QString kCoursesKey = QStringLiteral("courses");
    static inline const QString kGuidelinesKey = QStringLiteral("guidelines");
    static inline const QString kTemplatesKey = QStringLiteral("templates");
    static inline const QString kTemplateCategoriesKey = QStringLiteral("template_categories");
    // The categories' query keys go by this slug, not by their data key.
    static inline const QString kTemplateCategoriesSlug = QStringLiteral("templates_categories");

    // Where the ids of the slug's last server answer are kept.
    static QString answerKey(const QString& slug) { return slug + QStringLiteral("_answer"); }

    // The cached list in its stored order; empty when nothing (or nothing readable) is cached.
    virtual QCoro::Task<std::vector<Course>> loadCourses() = 0;
    virtual QCoro::Task<std::vector<Guideline>> loadGuidelines() = 0;
    virtual QCoro::Task<std::vector<Template>> loadTemplates() = 0;
    virtual QCoro::Task<std::vector<TemplateCategory>> loadTemplateCategories() = 0;

    // Removes the record of that id from its cached list (an id not cached leaves it as it is); after
    // a fetch of the list under way, so its answer never brings the record back.
    virtual QCoro::Task<Result<void>> deleteCourse(qint64 id) = 0;
    virtual QCoro::Task<Result<void>> deleteGuideline(qint64 id) = 0;
    virtual QCoro::Task<Result<void>> deleteTemplate(qint64 id) = 0;
    virtual QCoro::Task<Result<void>> deleteTemplateCategory(qint64 id) = 0;
};

} // namespace velmora
