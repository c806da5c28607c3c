/*
 * Turns bus messages into changes of the library's cache. startListening hands each message to
 * handleSocketMessage, which matches the type against a table of models and starts a re-read or a
 * deletion. A re-read goes through the repository, whose read itself writes the cache;
 * settleReread only reports the outcome and removes the record if nothing was found. Deletions go
 * to the local source one id at a time. Failures end as log lines, since the listener does not
 * await the tasks.
 */
#include "features/library/data/services/library_db_sync_service.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/utils/json_reading.h"
#include "features/library/data/source/local/library_local_data_source.h"
#include "features/library/domain/repositories/library_repository.h"

#include <QLoggingCategory>

#include <functional>

namespace velmora {

Q_LOGGING_CATEGORY(lcLibrarySync, "velmora.library.sync")

namespace {

const QString kPrefix = QStringLiteral("[LibraryDBSyncService] ");

void log(const QString& line)
{
    qCDebug(lcLibrarySync).noquote() << kPrefix + line;
}

void warn(const QString& line)
{
    qCWarning(lcLibrarySync).noquote() << kPrefix + line;
}

// What a line calls the records of one kind, in the middle of a sentence and at its start.
struct Noun {
    const char* word;
    const char* capitalised;
};

constexpr Noun kCourse{"course", "Course"};
constexpr Noun kTemplate{"template", "Template"};
constexpr Noun kGuideline{"guideline", "Guideline"};
constexpr Noun kTemplateCategory{"template category", "Template category"};

// The search for one record by id, as a re-read asks for it.
Json onlyId(qint64 id)
{
    // For id 42 this is [["id", "=", 42]], a list with one condition. The explicit arrays leave
    // the JSON library no choice in how to read the braces.
    return Json::array({Json::array({"id", "=", id})});
}

// Whether a re-read found anything.
template <class Page, class Record>
QCoro::Task<Result<bool>> foundIn(QCoro::Task<Result<Page>> read, std::vector<Record> Page::*records)
{
    // An empty page is a valid answer and gives false; a failed read stays an error, so
    // settleReread can tell the two apart.
    const Result<Page> page = co_await std::move(read);
    if (!page) {
        co_return std::unexpected(page.error());
    }
    co_return !((*page).*records).empty();
}

template <class Record>
QCoro::Task<Result<bool>> foundAny(QCoro::Task<Result<std::vector<Record>>> read)
{
    const Result<std::vector<Record>> all = co_await std::move(read);
    if (!all) {
        co_return std::unexpected(all.error());
    }
    co_return !all->empty();
}

// Ends a re-read of the record `id` that is under way: what it found was merged into the cache by the
// read itself; a record the server no longer lists (deleted, or no longer matching the list's
// conditions) leaves the cache.
QCoro::Task<> settleReread(Noun noun, qint64 id, QCoro::Task<Result<bool>> read,
                           std::function<QCoro::Task<Result<void>>()> remove)
{
    const QString what = QString::fromLatin1(noun.word);
    const Result<bool> found = co_await std::move(read);
    // A failed read does not tell whether the record still exists, so the cache is left as it is.
    if (!found) {
        warn(QStringLiteral("❌ [Error] Failed to fetch %1 with ID %2: %3").arg(what).arg(id).arg(describe(found.error())));
        co_return;
    }
    if (*found) {
        log(QStringLiteral("📦 [Success] Fetched %1 with ID %2.").arg(what).arg(id));
        log(QStringLiteral("💾 [Database] %1 with ID %2 saved to the local database.").arg(QString::fromLatin1(noun.capitalised)).arg(id));
        co_return;
    }
    log(QStringLiteral("⚠️ [Warning] No %1 found with ID %2 on the remote server.").arg(what).arg(id));
    co_await remove();
}

void logFetch(Noun noun, qint64 id)
{
    log(QStringLiteral("🌐 [Fetch] Fetching %1 with ID %2 from the remote database...").arg(QString::fromLatin1(noun.word)).arg(id));
}

// Each id of a deletion in turn; the local source writes a line for each.
QCoro::Task<> deleteEach(std::vector<qint64> ids, std::function<QCoro::Task<Result<void>>(qint64)> remove)
{
    // One after another; a failed removal does not stop those after it. The ids and the function
    // are parameters by value and so live until the last removal is done.
    for (const qint64 id : ids) {
        co_await remove(id);
    }
}

// Called inside the try of handleSocketMessage, so an exception over an unreadable payload becomes
// a warning there.
std::vector<qint64> idsIn(const Json& payload)
{
    return json::listOfKind<qint64>(json::required<json::List>(payload, "ids"));
}

qint64 idIn(const Json& payload)
{
    return json::required<qint64>(payload, "id");
}

QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

LibraryDBSyncService::LibraryDBSyncService(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void LibraryDBSyncService::startListening()
{
    listening_.startForMessages(*dependencies_.socket, this, warn, [this](const QString& type, const Json& payload) {
        log(QStringLiteral("🔔 [Library Socket Event] Received message type: ") + type);
        // The returned task is dropped. QCoro tasks start at once and run on without an owner, so
        // the work of several messages may overlap.
        handleSocketMessage(type, payload);
    });
}

QCoro::Task<> LibraryDBSyncService::handleSocketMessage(QString type, Json payload)
{
    // The model's changes, by the type's text: "<model>/write", "/create" or "/unlink".
    const struct {
        const char* model;
        // Takes one id, since write and create notices carry "id"; the deletion below takes a
        // list, as unlink carries "ids".
        QCoro::Task<> (LibraryDBSyncService::*reread)(qint64);
        QCoro::Task<> (LibraryDBSyncService::*remove)(std::vector<qint64>);
    } kinds[] = {
        {"slide.channel", &LibraryDBSyncService::syncCourse, &LibraryDBSyncService::deleteCourses},
        {"research.template.category", &LibraryDBSyncService::syncTemplateCategories,
         &LibraryDBSyncService::deleteTemplateCategories},
        {"research.template", &LibraryDBSyncService::syncTemplate, &LibraryDBSyncService::deleteTemplates},
        {"academic.institute", &LibraryDBSyncService::syncGuideline, &LibraryDBSyncService::deleteGuidelines},
    };
    // This is a plain function that returns the handler's task, not a coroutine. The catch
    // therefore covers reading the payload and starting the handler, not what happens later inside
    // the task.
    try {
        for (const auto& kind : kinds) {
            const QString model = QString::fromLatin1(kind.model);
            // Whole strings are compared, so research.template.category/write does not match
            // research.template, and the order of the table does not matter.
            if (type == model + QStringLiteral("/write") || type == model + QStringLiteral("/create")) {
                return (this->*kind.reread)(idIn(payload));
            }
            if (type == model + QStringLiteral("/unlink")) {
                return (this->*kind.remove)(idsIn(payload));
            }
        }
        log(QStringLiteral("❓ [Unhandled] Unhandled message type: ") + type);
    } catch (const std::exception& error) {
        warn(QStringLiteral("🔥 [Exception] Error processing socket message: %1: %2").arg(type, QString::fromUtf8(error.what())));
    }
    return nothing();
}

QCoro::Task<> LibraryDBSyncService::syncCourse(qint64 id)
{
    logFetch(kCourse, id);
    // Forced, because two notices in a row about course 42 make the same query, which the cache
    // could otherwise answer without asking the server. One record from page 0 is enough for a
    // single id.
    auto read = foundIn(dependencies_.repository->getCourses(onlyId(id), true, 1, 0), &CourseResponse::courses);
    // The lambda holds the local source and not this, so the removal does not need the service to
    // be alive.
    return settleReread(kCourse, id, std::move(read), [local = dependencies_.local, id] { return local->deleteCourse(id); });
}

QCoro::Task<> LibraryDBSyncService::syncTemplate(qint64 id)
{
    logFetch(kTemplate, id);
    // No force flag here: getTemplates goes to the server each time.
    auto read = foundIn(dependencies_.repository->getTemplates(onlyId(id), 1, 0), &TemplateResponse::templates);
    return settleReread(kTemplate, id, std::move(read), [local = dependencies_.local, id] { return local->deleteTemplate(id); });
}

QCoro::Task<> LibraryDBSyncService::syncGuideline(qint64 id)
{
    logFetch(kGuideline, id);
    auto read = foundIn(dependencies_.repository->getGuidelines(onlyId(id), true, 1, 0), &GuidelineResponse::guidelines);
    return settleReread(kGuideline, id, std::move(read), [local = dependencies_.local, id] { return local->deleteGuideline(id); });
}

QCoro::Task<> LibraryDBSyncService::syncTemplateCategories(qint64 id)
{
    // The categories are read whole: the notice's id only names the one that changed.
    logFetch(kTemplateCategory, id);
    // Forced, because the query for categories is the same each time and the cache could answer a
    // plain read.
    auto read = foundAny(dependencies_.repository->getTemplateCategories(true));
    return settleReread(kTemplateCategory, id, std::move(read),
                        [local = dependencies_.local, id] { return local->deleteTemplateCategory(id); });
}

QCoro::Task<> LibraryDBSyncService::deleteCourses(std::vector<qint64> ids)
{
    // Needs no read from the server: the notice itself says that the records are gone.
    return deleteEach(std::move(ids), [local = dependencies_.local](qint64 id) { return local->deleteCourse(id); });
}

QCoro::Task<> LibraryDBSyncService::deleteTemplates(std::vector<qint64> ids)
{
    return deleteEach(std::move(ids), [local = dependencies_.local](qint64 id) { return local->deleteTemplate(id); });
}

QCoro::Task<> LibraryDBSyncService::deleteGuidelines(std::vector<qint64> ids)
{
    return deleteEach(std::move(ids), [local = dependencies_.local](qint64 id) { return local->deleteGuideline(id); });
}

QCoro::Task<> LibraryDBSyncService::deleteTemplateCategories(std::vector<qint64> ids)
{
    return deleteEach(std::move(ids), [local = dependencies_.local](qint64 id) { return local->deleteTemplateCategory(id); });
}

} // namespace velmora
