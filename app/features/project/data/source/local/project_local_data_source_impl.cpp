#include "features/project/data/source/local/project_local_data_source_impl.h"

#include "core/common/models/article_model.h"
#include "core/common/models/project_model.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/box_batch.h"
#include "core/utils/json_reading.h"

#include <QLoggingCategory>

#include <algorithm>
#include <functional>

namespace velmora {

Q_LOGGING_CATEGORY(lcProjectCache, "velmora.project.cache")

namespace {

const QString kArticles = ProjectLocalDataSource::kArticlesKey;
const QString kProject = ProjectLocalDataSource::kProjectKey;

void removeSlug(BoxBatch& batch, const QString& slug)
{
    batch.remove(slug);
    batch.remove(BaseLocalDbKeys::lastDomain(slug));
    batch.remove(BaseLocalDbKeys::lastOffset(slug));
    batch.remove(BaseLocalDbKeys::lastUpdate(slug));
}

// The id a cached paper is matched by; none for a paper without one.
std::optional<qint64> idOf(const Json& article)
{
    const auto it = article.is_object() ? article.find("id") : article.end();
    return it != article.end() && it->is_number_integer() ? std::optional(it->get<qint64>()) : std::nullopt;
}

// The changes of the cached list run on the box's worker. They are made outside any co_await
// expression, where g++ 12 destroys a lambda's moved captures twice.
using ListChange = std::function<std::optional<Json>(std::optional<Json>)>;

// Puts the newer copies into a cached list: each replaces the paper of its id in place, or is added at
// the end. No list stays no list.
ListChange mergeChange(Json newer)
{
    return [newer = std::move(newer)](std::optional<Json> cached) -> std::optional<Json> {
        if (!cached || !cached->is_array()) {
            return std::nullopt;
        }
        for (const Json& article : newer) {
            const auto id = idOf(article);
            const auto same = std::find_if(cached->begin(), cached->end(), [&](const Json& old) { return id && idOf(old) == id; });
            if (same != cached->end()) {
                *same = article;
            } else {
                cached->push_back(article);
            }
        }
        return cached;
    };
}

ListChange removalChange(std::vector<qint64> ids)
{
    return [ids = std::move(ids)](std::optional<Json> cached) -> std::optional<Json> {
        if (!cached || !cached->is_array()) {
            return std::nullopt;
        }
        auto& list = cached->get_ref<Json::array_t&>();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Json& article) {
                                      const auto id = idOf(article);
                                      return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
                                  }),
                   list.end());
        return cached;
    };
}

} // namespace

QCoro::Task<std::optional<Project>> ProjectLocalDataSourceImpl::loadProject()
{
    const auto stored = co_await box().get(kProject);
    if (!stored || !*stored) {
        co_return std::nullopt;
    }
    const auto project = json::readJson([&] { return ProjectModel::fromJson(**stored); });
    if (!project) {
        qCWarning(lcProjectCache).noquote() << "[ProjectLocalDataSource] ❌ The cached project cannot be read:"
                                            << project.error().message;
        co_return std::nullopt;
    }
    co_return *project;
}

QCoro::Task<std::vector<Article>> ProjectLocalDataSourceImpl::loadArticles()
{
    const auto stored = co_await box().get(kArticles);
    if (!stored || !*stored) {
        co_return std::vector<Article>{};
    }
    auto articles = json::readJson([&] { return json::listOf(**stored, ArticleModel::fromJson); });
    if (!articles) {
        qCWarning(lcProjectCache).noquote() << "[ProjectLocalDataSource] ❌ The cached papers cannot be read:"
                                            << articles.error().message;
        co_return std::vector<Article>{};
    }
    co_return std::move(*articles);
}

QCoro::Task<Result<void>> ProjectLocalDataSourceImpl::mergeArticles(std::vector<Article> articles)
{
    // The box lives for the run; this source may go while the call waits.
    Box& cache = box();
    auto change = mergeChange(json::arrayOf(articles, ArticleModel::toJson));
    // After a fetch of the list under way, never under it: its answer would drop this paper.
    const auto turn = co_await lockSlug(kArticles);
    co_return co_await cache.update(kArticles, std::move(change));
}

QCoro::Task<Result<void>> ProjectLocalDataSourceImpl::deleteArticles(std::vector<qint64> ids)
{
    Box& cache = box();
    auto change = removalChange(std::move(ids));
    const auto turn = co_await lockSlug(kArticles);
    co_return co_await cache.update(kArticles, std::move(change));
}

QCoro::Task<Result<void>> ProjectLocalDataSourceImpl::deleteProject()
{
    Box& cache = box();
    auto articlesLock = lockSlug(kArticles);
    // After the fetches under way: a project read before the deletion is not cached after it.
    const auto projectTurn = co_await lockSlug(kProject);
    const auto articlesTurn = co_await std::move(articlesLock);
    BoxBatch batch;
    forgetProject(batch);
    co_return co_await cache.write(std::move(batch));
}

void ProjectLocalDataSourceImpl::forgetProject(BoxBatch& batch)
{
    removeSlug(batch, kProject);
    forgetArticles(batch);
}

void ProjectLocalDataSourceImpl::forgetArticles(BoxBatch& batch)
{
    removeSlug(batch, kArticles);
}

} // namespace velmora
