#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/project.h"
#include "core/data/base_local_data_source.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The project box ("projectBox"): the person's one project under "project" and the papers of that
// project under "articles", each with the keys of the query it was last fetched with. The papers are
// always those of the cached project: they go with it.
class ProjectLocalDataSource : public virtual BaseLocalDataSource {
public:
    static inline const QString kProjectKey = QStringLiteral("project");
    static inline const QString kArticlesKey = QStringLiteral("articles");

    // The cached project; none when nothing (or nothing readable) is cached.
    virtual QCoro::Task<std::optional<Project>> loadProject() = 0;
    // The cached papers, in their cached order; empty when nothing (or nothing readable) is cached.
    virtual QCoro::Task<std::vector<Article>> loadArticles() = 0;
    // Puts the papers into the cached list: a paper already there is replaced by this newer copy in its
    // place, the others are added at the end. Nothing is cached when no list is: the papers of the
    // project have not been fetched yet, and one paper is not that list.
    virtual QCoro::Task<Result<void>> mergeArticles(std::vector<Article> articles) = 0;
    // Removes the papers with these ids from the cached list.
    virtual QCoro::Task<Result<void>> deleteArticles(std::vector<qint64> ids) = 0;
    // Forgets the project and its papers, with the queries they were fetched with.
    virtual QCoro::Task<Result<void>> deleteProject() = 0;
};

} // namespace velmora
