#pragma once

#include "core/common/entity/course.h"
#include "core/common/entity/template.h"
#include "core/data/base_local_data_source.h"

#include <QString>

#include <vector>

namespace velmora {

// The library box ("libraryBox"): the courses under "courses" and the templates under "templates",
// each list in its cached JSON form, highest id first, with the keys of the query last fetched.
class LibraryLocalDataSource : public virtual BaseLocalDataSource {
public:
    static inline const QString kCoursesKey = QStringLiteral("courses");
    static inline const QString kTemplatesKey = QStringLiteral("templates");

    // The cached list in its stored order; empty when nothing (or nothing readable) is cached.
    virtual QCoro::Task<std::vector<Course>> loadCourses() = 0;
    virtual QCoro::Task<std::vector<Template>> loadTemplates() = 0;
};

} // namespace velmora
