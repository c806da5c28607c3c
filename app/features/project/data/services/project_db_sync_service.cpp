/*
 * Turns bus notices about projects and papers into updates of the cached copies. startListening()
 * passes messages to handleSocketMessage(), which picks a task by the message type: writes and
 * creations fetch again through the repository, removals go to the local source. The tasks are not
 * waited for, so several can be under way at once; each copies the shared pointers it needs before
 * its first co_await and touches no member after it.
 */
#include "features/project/data/services/project_db_sync_service.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/utils/json_reading.h"
#include "features/project/data/source/local/project_local_data_source.h"
#include "features/project/domain/repositories/project_repository.h"

#include <QLoggingCategory>

#include <algorithm>

namespace velmora {

Q_LOGGING_CATEGORY(lcProjectSync, "velmora.project.sync")

namespace {

const QString kPrefix = QStringLiteral("[ProjectDbSyncService] ");

void log(const QString& line)
{
    qCDebug(lcProjectSync).noquote() << kPrefix + line;
}

void warn(const QString& line)
{
    qCWarning(lcProjectSync).noquote() << kPrefix + line;
}

// Turns an id into text so that it can share one arg() call with an error text; both are then
// filled in at one pass and a percent sign in either is left alone.
QString idText(qint64 id)
{
    return QString::number(id);
}

// The signed-in person's partner; none when nobody is signed in.
std::optional<qint64> signedInPartner(const AppUserCubit& users)
{
    // Also none when the signed-in user has no partner.
    const auto* signedIn = users.stateAs<AppUserSignedIn>();
    return signedIn && signedIn->user.partner ? std::optional(signedIn->user.partner->id) : std::nullopt;
}

} // namespace

ProjectDbSyncService::ProjectDbSyncService(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void ProjectDbSyncService::startListening()
{
    listening_.startForMessages(*dependencies_.socket, this, warn, [this](const QString& type, const Json& payload) {
        log(QStringLiteral("🔔 [Socket Event] Received message type: ") + type);
        // The returned task is dropped. A QCoro task starts at once and runs on to its end without
        // an owner, so the notice is still dealt with.
        handleSocketMessage(type, payload);
    });
}

QCoro::Task<> ProjectDbSyncService::handleSocketMessage(QString type, Json payload)
{
    // The try covers the choice of task and the reading of the payload, which happen before a task
    // starts. What goes wrong inside a task does not come here: a coroutine keeps its exceptions
    // for whoever awaits it.
    try {
        if (type == QLatin1String("project.project/write") || type == QLatin1String("project.project/create")) {
            return syncProject(json::required<qint64>(payload, "id"));
        }
        if (type == QLatin1String("project.project/unlink")) {
            return deleteProjects(json::listOfKind<qint64>(json::required<json::List>(payload, "ids")));
        }
        if (type == QLatin1String("project.article/write") || type == QLatin1String("project.article/create")) {
            return syncProjectArticle(json::required<qint64>(payload, "id"));
        }
        if (type == QLatin1String("project.article/unlink")) {
            return deleteProjectArticles(json::listOfKind<qint64>(json::required<json::List>(payload, "ids")));
        }
        log(QStringLiteral("❓ [Unhandled] Unhandled message type: ") + type);
    } catch (const std::exception& error) {
        warn(QStringLiteral("🔥 [Exception] The notice %1 cannot be read: %2").arg(type, QString::fromUtf8(error.what())));
    }
    // This method is no coroutine, so for a notice with nothing to do it has to make a finished
    // task of its own.
    return []() -> QCoro::Task<> { co_return; }();
}

QCoro::Task<> ProjectDbSyncService::syncProject(qint64 recordId)
{
    // The notice names the project that changed; the cache holds the signed-in person's own project,
    // which is the one read again.
    const auto partner = signedInPartner(*dependencies_.users);
    if (!partner) {
        log(QStringLiteral("⚠️ [Warning] Project %1 changed while nobody is signed in: nothing to sync.").arg(recordId));
        co_return;
    }
    const auto repository = dependencies_.repository;
    log(QStringLiteral("🌐 [Fetch] Fetching project with Partner ID %1 from the remote database...").arg(*partner));
    // True asks for the server's copy even when the box could answer. The repository does the
    // saving and, if the project's id has changed, drops the papers too, so the branches below
    // only log.
    const auto project = co_await repository->getProject(*partner, true);
    if (!project) {
        warn(QStringLiteral("❌ [Error] Failed to fetch project with Partner ID %1: %2").arg(idText(*partner), describe(project.error())));
    } else if (!*project) {
        log(QStringLiteral("⚠️ [Warning] No project found with Partner ID %1 on the remote server.").arg(*partner));
    } else {
        log(QStringLiteral("💾 [Database] Project %1 of Partner ID %2 saved to the local database.").arg((*project)->id).arg(*partner));
    }
}

QCoro::Task<> ProjectDbSyncService::deleteProjects(std::vector<qint64> ids)
{
    const auto local = dependencies_.local;
    const std::optional<Project> cached = co_await local->loadProject();
    // At most one project is cached, so one match is enough: with 7 cached, a notice for 3 and 7
    // clears the box and a notice for 3 alone leaves it.
    if (!cached || std::find(ids.begin(), ids.end(), cached->id) == ids.end()) {
        co_return;
    }
    log(QStringLiteral("🗑️ [Delete] Deleting project with ID %1 from local database...").arg(cached->id));
    if (const auto deleted = co_await local->deleteProject(); !deleted) {
        warn(QStringLiteral("❌ [Error] Failed to delete project with ID %1: %2").arg(idText(cached->id), describe(deleted.error())));
        co_return;
    }
    log(QStringLiteral("✅ [Success] Project with ID %1 deleted from local database.").arg(cached->id));
}

QCoro::Task<> ProjectDbSyncService::syncProjectArticle(qint64 id)
{
    const auto local = dependencies_.local;
    const auto repository = dependencies_.repository;
    // Only papers of the cached project are cached.
    const std::optional<Project> cached = co_await local->loadProject();
    if (!cached) {
        log(QStringLiteral("⚠️ [Warning] Paper %1 changed but no project is cached: nothing to sync.").arg(id));
        co_return;
    }
    log(QStringLiteral("🌐 [Fetch] Fetching project articles with ID %1 from the remote database...").arg(id));
    const auto article = co_await repository->getArticle(id, cached->id);
    // A failed request says nothing about the paper, so the cached copy stays; only an answer
    // without a paper leads to the removal below.
    if (!article) {
        warn(QStringLiteral("❌ [Error] Failed to fetch project articles with ID %1: %2").arg(idText(id), describe(article.error())));
        co_return;
    }
    Result<void> stored;
    if (*article) {
        std::vector<Article> newer{**article};
        stored = co_await local->mergeArticles(std::move(newer));
    } else {
        // A paper that is not (any more) the cached project's leaves the cache.
        std::vector<qint64> gone{id};
        stored = co_await local->deleteArticles(std::move(gone));
    }
    if (!stored) {
        warn(QStringLiteral("❌ [Error] Failed to save project articles with ID %1: %2").arg(idText(id), describe(stored.error())));
        co_return;
    }
    log(QStringLiteral("💾 [Database] Project articles with ID %1 saved to the local database.").arg(id));
}

QCoro::Task<> ProjectDbSyncService::deleteProjectArticles(std::vector<qint64> ids)
{
    const auto local = dependencies_.local;
    // The ids are copied into the call because the loop below still needs them. Ids that are not
    // cached match nothing, so no check against the cached project comes first.
    if (const auto deleted = co_await local->deleteArticles(ids); !deleted) {
        warn(QStringLiteral("❌ [Error] Failed to delete project articles: %1").arg(describe(deleted.error())));
        co_return;
    }
    for (const qint64 id : ids) {
        log(QStringLiteral("✅ [Success] Project articles with ID %1 deleted from local database.").arg(id));
    }
}

} // namespace velmora
