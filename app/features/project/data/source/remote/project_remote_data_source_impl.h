#pragma once

#include "features/project/data/source/remote/project_remote_data_source.h"

#include <memory>

namespace velmora {

class ResearchService;

// Reads "project.project", "project.article" and "project.task" through the record search and writes
// through the server's project routes under "project/".
class ProjectRemoteDataSourceImpl final : public ProjectRemoteDataSource {
public:
    explicit ProjectRemoteDataSourceImpl(std::shared_ptr<ResearchService> research) : research_(std::move(research)) {}

    QCoro::Task<std::optional<Project>> getProject(qint64 partnerId) override;
    QCoro::Task<ProjectArticlesResponse> getArticles(Json domain, int limit, int page) override;
    QCoro::Task<ProjectTaskResponse> getTasks(Json domain) override;
    QCoro::Task<> createProject(Json data) override;
    QCoro::Task<> updateProject(qint64 id, Json data) override;
    QCoro::Task<> createTask(Json data) override;
    QCoro::Task<> updateTask(qint64 id, Json data) override;
    QCoro::Task<> markMilestoneComplete(qint64 id) override;

private:
    // Posts the route and reads its verdict: {"data": true} is stored, false is declined (thrown as a
    // refusal), anything else cannot be read. The operation names the write in the log.
    QCoro::Task<> write(const char* operation, QString route, Json params);

    std::shared_ptr<ResearchService> research_;
};

} // namespace velmora
