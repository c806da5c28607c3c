/*
 * Answers project and paper lists from the box or the server, and passes tasks, single papers and
 * writes straight to the server. getProject and getArticles each describe their read as a
 * FetchDataRequest, whose callbacks fetch, read the box and fill a batch, and leave the choice
 * between them to fetchData. The remaining methods wrap their remote call in resultOf. Saving a
 * project can also drop the cached papers, which keeps both entries about the same project.
 */
#include "features/project/data/repositories/project_repository_impl.h"

#include "core/common/models/article_model.h"
#include "core/common/models/project_model.h"
#include "core/data/fetch_data.h"
#include "core/error/result_of.h"
#include "features/project/data/source/local/project_local_data_source_impl.h"
#include "features/project/data/source/remote/project_remote_data_source.h"

namespace velmora {

namespace {

const QString kProject = ProjectLocalDataSource::kProjectKey;
const QString kArticles = ProjectLocalDataSource::kArticlesKey;

// The server's project, with the id of the project cached when it was asked for, so the save can tell
// whether the cached papers still belong to the cached project.
QCoro::Task<std::optional<Project>> readProject(std::shared_ptr<ProjectLocalDataSource> local,
                                                std::shared_ptr<ProjectRemoteDataSource> remote, qint64 partnerId,
                                                std::shared_ptr<std::optional<qint64>> cachedId)
{
    // Read before the server is asked, because the save overwrites this entry and the old id would
    // be lost.
    const std::optional<Project> cached = co_await local->loadProject();
    *cachedId = cached ? std::optional(cached->id) : std::nullopt;
    co_return co_await remote->getProject(partnerId);
}

} // namespace

QCoro::Task<Result<std::optional<Project>>> ProjectRepositoryImpl::getProject(qint64 partnerId, bool forceRemote)
{
    // Shared by two callbacks that run at different times: remoteFetch writes the id through
    // readProject, localSave reads it later. It stays empty when no project was cached.
    auto cachedId = std::make_shared<std::optional<qint64>>();
    FetchDataRequest<std::optional<Project>> request{
        .slug = kProject,
        .localDataSource = local_,
        .query = Json{{"domain", partnerId}},
        .force = forceRemote,
        .remoteFetch = [local = local_, remote = remote_, partnerId, cachedId] {
            return readProject(local, remote, partnerId, cachedId);
        },
        .cachedKeys = {kProject},
        .localRead = [](BoxValues& values) -> std::optional<std::optional<Project>> {
            const auto stored = values.find(kProject);
            if (stored == values.end()) {
                // The outer optional says whether the box had an entry, the inner one is the
                // answer itself. An absent entry must give an empty outer one, or it would pass
                // for the answer that there is no project.
                return std::nullopt;
            }
            return std::make_optional(std::optional<Project>(ProjectModel::fromJson(stored->second)));
        },
        .localSave =
            [cachedId](const std::optional<Project>& project, BoxBatch& batch) {
                if (!project) {
                    ProjectLocalDataSourceImpl::forgetProject(batch);
                    return;
                }
                // With 7 cached and 9 fetched the papers go; with 7 and 7, or with nothing cached,
                // they stay. The removal joins the same batch as the new project, so both changes
                // are written together.
                if (*cachedId && **cachedId != project->id) {
                    ProjectLocalDataSourceImpl::forgetArticles(batch);
                }
                batch.put(kProject, ProjectModel::toJson(*project));
            },
    };
    co_return co_await fetchData(std::move(request));
}

QCoro::Task<Result<ProjectArticlesResponse>> ProjectRepositoryImpl::getArticles(Json domain, bool forceRemote, int limit,
                                                                                 int offset)
{
    // Offset and limit are part of the query, so another page of the same domain is a different
    // query.
    FetchDataRequest<ProjectArticlesResponse> request{
        .slug = kArticles,
        .localDataSource = local_,
        .query = Json{{"domain", domain}, {"offset", offset}, {"limit", limit}},
        .force = forceRemote,
        .remoteFetch = [remote = remote_, domain, limit, offset] { return remote->getArticles(domain, limit, offset); },
        .cachedKeys = {kArticles},
        .localRead = [](BoxValues& values) -> std::optional<ProjectArticlesResponse> {
            const auto stored = values.find(kArticles);
            if (stored == values.end()) {
                return std::nullopt;
            }
            std::vector<Article> articles = json::listOf(stored->second, ArticleModel::fromJson);
            if (articles.empty()) {
                return std::nullopt;
            }
            ProjectArticlesResponse cached;
            // Only the papers are stored, so the length is counted from them, and it must be
            // counted before the move below empties the vector.
            cached.length = qint64(articles.size());
            cached.articles = std::move(articles);
            return cached;
        },
        .localSave =
            [](const ProjectArticlesResponse& response, BoxBatch& batch) {
                batch.put(kArticles, json::arrayOf(response.articles, ArticleModel::toJson));
            },
    };
    co_return co_await fetchData(std::move(request));
}

QCoro::Task<Result<ProjectTaskResponse>> ProjectRepositoryImpl::getTasks(Json domain)
{
    return resultOf([remote = remote_, domain = std::move(domain)]() mutable { return remote->getTasks(std::move(domain)); });
}

QCoro::Task<Result<std::optional<Article>>> ProjectRepositoryImpl::getArticle(qint64 articleId, qint64 projectId)
{
    return resultOf([remote = remote_, articleId, projectId]() -> QCoro::Task<std::optional<Article>> {
        // Both terms must match: a paper 5 that moved from project 7 to project 9 is not found
        // when asked for as 5 in 7. ProjectDbSyncService relies on the empty answer to drop such a
        // paper from the box.
        Json domain = Json::array({Json::array({"id", "=", articleId}), Json::array({"project_id", "=", projectId})});
        ProjectArticlesResponse found = co_await remote->getArticles(std::move(domain), 1, 0);
        if (found.articles.empty()) {
            co_return std::nullopt;
        }
        co_return std::move(found.articles.front());
    });
}

QCoro::Task<Result<void>> ProjectRepositoryImpl::createProject(Json data)
{
    // Nothing is written to the box here; the cached project changes when it is next fetched, as
    // ProjectDbSyncService does on a project.project/create notice.
    return resultOf([remote = remote_, data = std::move(data)]() mutable { return remote->createProject(std::move(data)); });
}

QCoro::Task<Result<void>> ProjectRepositoryImpl::updateProject(qint64 id, Json data)
{
    return resultOf(
        [remote = remote_, id, data = std::move(data)]() mutable { return remote->updateProject(id, std::move(data)); });
}

QCoro::Task<Result<void>> ProjectRepositoryImpl::createTask(Json data)
{
    return resultOf([remote = remote_, data = std::move(data)]() mutable { return remote->createTask(std::move(data)); });
}

QCoro::Task<Result<void>> ProjectRepositoryImpl::updateTask(qint64 id, Json data)
{
    return resultOf(
        [remote = remote_, id, data = std::move(data)]() mutable { return remote->updateTask(id, std::move(data)); });
}

QCoro::Task<Result<void>> ProjectRepositoryImpl::markMilestoneComplete(qint64 id)
{
    return resultOf([remote = remote_, id] { return remote->markMilestoneComplete(id); });
}

} // namespace velmora
