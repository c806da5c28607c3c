#pragma once

#include "core/common/entity/project.h"
#include "core/common/response/project_articles_response.h"
#include "core/common/response/project_task_response.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace velmora {

// The only place where the project feature talks to the server. Every operation throws
// ServerException, with the failure of what went wrong (transport, the server's refusal, an answer
// that cannot be read); nothing is kept between calls.
class ProjectRemoteDataSource {
public:
    virtual ~ProjectRemoteDataSource() = default;

    // The partner's most recently written project; none when the partner has none.
    virtual QCoro::Task<std::optional<Project>> getProject(qint64 partnerId) = 0;
    // The papers matching the domain; a limit of 0 asks for all of them (the page index then has no effect).
    virtual QCoro::Task<ProjectArticlesResponse> getArticles(Json domain, int limit, int page) = 0;
    // Every task matching the domain, most recently written first.
    virtual QCoro::Task<ProjectTaskResponse> getTasks(Json domain) = 0;

    // The writes return once the server has stored them; a write it declines (its answer false) throws
    // like a refusal.
    virtual QCoro::Task<> createProject(Json data) = 0;
    virtual QCoro::Task<> updateProject(qint64 id, Json data) = 0;
    virtual QCoro::Task<> createTask(Json data) = 0;
    virtual QCoro::Task<> updateTask(qint64 id, Json data) = 0;
    virtual QCoro::Task<> markMilestoneComplete(qint64 id) = 0;
};

} // namespace velmora
