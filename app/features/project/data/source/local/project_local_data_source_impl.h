#pragma once

#include "core/data/base_local_data_source_impl.h"
#include "features/project/data/source/local/project_local_data_source.h"

namespace velmora {

class BoxBatch;

class ProjectLocalDataSourceImpl final : public BaseLocalDataSourceImpl, public ProjectLocalDataSource {
public:
    using BaseLocalDataSourceImpl::BaseLocalDataSourceImpl;

    QCoro::Task<std::optional<Project>> loadProject() override;
    QCoro::Task<std::vector<Article>> loadArticles() override;
    QCoro::Task<Result<void>> mergeArticles(std::vector<Article> articles) override;
    QCoro::Task<Result<void>> deleteArticles(std::vector<qint64> ids) override;
    QCoro::Task<Result<void>> deleteProject() override;

    // The removals that forget the cached project (and its papers), for a batch that also does other work.
    static void forgetProject(BoxBatch& batch);
    // The removals that forget the cached papers, with the query they were fetched with.
    static void forgetArticles(BoxBatch& batch);
};

} // namespace velmora
