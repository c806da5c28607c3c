/*
 * Keeps the library's lists as JSON arrays in the box, one key per list. Loading turns a list back
 * into records; the merge functions and keepAnswer only add puts to a batch the caller owns, so
 * that a list and the ids of an answer can be written together. Deletion goes its own way: it
 * takes the slug's lock and has the box run a change on the stored list. It does not alter the ids
 * kept of the last answer, so readers have to pass over ids without a record, as the repository
 * does.
 */
#include "features/library/data/source/local/library_local_data_source_impl.h"

#include "core/common/models/course_model.h"
#include "core/common/models/guideline_model.h"
#include "core/common/models/template_category_model.h"
#include "core/common/models/template_model.h"
#include "core/data/box_batch.h"
#include "core/utils/json_reading.h"

#include <QLoggingCategory>

#include <functional>
#include <map>

namespace velmora {

Q_LOGGING_CATEGORY(lcLibraryCache, "velmora.library.cache")

namespace {

const QString kPrefix = QStringLiteral("[LibraryLocalDataSource] ");

// The cached list under the key read by the record reader; empty when there is none or one entry
// cannot be read (the next server answer then replaces it).
template <class Record, class Reader>
QCoro::Task<std::vector<Record>> loadList(Box& box, QString key, Reader reader)
{
    const auto stored = co_await box.get(key);
    // The first test covers a failed read of the box, the second a key without a value; both count
    // as nothing cached.
    if (!stored || !*stored) {
        co_return std::vector<Record>{};
    }
    auto records = json::readJson([&] { return json::listOf(**stored, reader); });
    if (!records) {
        qCWarning(lcLibraryCache).noquote() << kPrefix + QStringLiteral("❌ The cached") << key
                                            << "cannot be read:" << records.error().message;
        co_return std::vector<Record>{};
    }
    co_return std::move(*records);
}

// Cached records go in first, so a newer one with the same id replaces them, and std::greater puts
// the highest id in front. Cached 9, 5 and newer 7, 5 give 9, 7, 5, with 5 in its newer form.
// Cached records absent from the newer ones stay, since one page does not tell what was deleted.
template <class Record>
void merge(BoxBatch& batch, const QString& key, const std::vector<Record>& cached, const std::vector<Record>& newer,
           Json (*toJson)(const Record&))
{
    std::map<qint64, Json, std::greater<>> byId;
    for (const Record& record : cached) {
        byId.insert_or_assign(record.id, toJson(record));
    }
    for (const Record& record : newer) {
        byId.insert_or_assign(record.id, toJson(record));
    }
    Json stored = Json::array();
    for (auto& [id, form] : byId) {
        stored.push_back(std::move(form));
    }
    batch.put(key, std::move(stored));
}

// The change of a cached list, run on the box's worker, that leaves out the record of the id; a list
// it cannot read stays as it is. Made outside any co_await expression, where g++ 12 destroys a
// lambda's moved captures twice.
std::function<std::optional<Json>(std::optional<Json>)> removalOf(qint64 id)
{
    return [id](std::optional<Json> cached) -> std::optional<Json> {
        if (!cached || !cached->is_array()) {
            return cached;
        }
        Json kept = Json::array();
        for (Json& record : *cached) {
            // Entries that are no objects, or whose id is missing or no integer, are kept. The
            // integer test has to come before get, which would throw on a string.
            const auto found = record.is_object() ? record.find("id") : record.end();
            if (found == record.end() || !found->is_number_integer() || found->get<qint64>() != id) {
                kept.push_back(std::move(record));
            }
        }
        return kept;
    };
}

} // namespace

QCoro::Task<std::vector<Course>> LibraryLocalDataSourceImpl::loadCourses()
{
    return loadList<Course>(box(), kCoursesKey, CourseModel::fromJson);
}

QCoro::Task<std::vector<Guideline>> LibraryLocalDataSourceImpl::loadGuidelines()
{
    return loadList<Guideline>(box(), kGuidelinesKey, GuidelineModel::fromJson);
}

QCoro::Task<std::vector<Template>> LibraryLocalDataSourceImpl::loadTemplates()
{
    return loadList<Template>(box(), kTemplatesKey, TemplateModel::fromJson);
}

QCoro::Task<std::vector<TemplateCategory>> LibraryLocalDataSourceImpl::loadTemplateCategories()
{
    return loadList<TemplateCategory>(box(), kTemplateCategoriesKey, TemplateCategoryModel::fromJson);
}

QCoro::Task<Result<void>> LibraryLocalDataSourceImpl::deleteCourse(qint64 id)
{
    return deleteRecord(kCoursesKey, kCoursesKey, id, "course");
}

QCoro::Task<Result<void>> LibraryLocalDataSourceImpl::deleteGuideline(qint64 id)
{
    return deleteRecord(kGuidelinesKey, kGuidelinesKey, id, "guideline");
}

QCoro::Task<Result<void>> LibraryLocalDataSourceImpl::deleteTemplate(qint64 id)
{
    return deleteRecord(kTemplatesKey, kTemplatesKey, id, "template");
}

QCoro::Task<Result<void>> LibraryLocalDataSourceImpl::deleteTemplateCategory(qint64 id)
{
    return deleteRecord(kTemplateCategoriesSlug, kTemplateCategoriesKey, id, "template category");
}

// The noun is a bare pointer used after the suspensions below, so callers have to pass a string
// literal or something that lives as long.
QCoro::Task<Result<void>> LibraryLocalDataSourceImpl::deleteRecord(QString slug, QString key, qint64 id, const char* noun)
{
    // The box lives for the run; this source may go while the call waits.
    Box& cache = box();
    auto change = removalOf(id);
    // Held until the coroutine ends, so it covers the update. The lock goes by the slug, which for
    // the categories differs from the data key.
    const auto turn = co_await lockSlug(slug);
    const auto removed = co_await cache.update(key, std::move(change));
    const QString what = QString::fromLatin1(noun);
    if (!removed) {
        qCWarning(lcLibraryCache).noquote() << kPrefix + QStringLiteral("❌ [Error] Failed to delete %1 with ID %2: %3")
                                                       .arg(what).arg(id).arg(describe(removed.error()));
    } else {
        // Only the first letter changes: "template category" becomes "Template category".
        const QString capitalised = what.left(1).toUpper() + what.mid(1);
        qCDebug(lcLibraryCache).noquote() << kPrefix + QStringLiteral("✅ [Delete] %1 with ID %2 has been removed from the local database.")
                                                     .arg(capitalised).arg(id);
    }
    co_return removed;
}

void LibraryLocalDataSourceImpl::mergeCourses(BoxBatch& batch, const std::vector<Course>& cached,
                                              const std::vector<Course>& newer)
{
    merge(batch, kCoursesKey, cached, newer, &CourseModel::toJson);
}

void LibraryLocalDataSourceImpl::mergeGuidelines(BoxBatch& batch, const std::vector<Guideline>& cached,
                                                 const std::vector<Guideline>& newer)
{
    merge(batch, kGuidelinesKey, cached, newer, &GuidelineModel::toJson);
}

void LibraryLocalDataSourceImpl::mergeTemplates(BoxBatch& batch, const std::vector<Template>& cached,
                                                const std::vector<Template>& newer)
{
    merge(batch, kTemplatesKey, cached, newer, &TemplateModel::toJson);
}

void LibraryLocalDataSourceImpl::mergeTemplateCategories(BoxBatch& batch, const std::vector<TemplateCategory>& cached,
                                                         const std::vector<TemplateCategory>& newer)
{
    merge(batch, kTemplateCategoriesKey, cached, newer, &TemplateCategoryModel::toJson);
}

void LibraryLocalDataSourceImpl::keepAnswer(BoxBatch& batch, const QString& slug, std::vector<qint64> ids)
{
    // The parentheses matter: with braces the JSON library could wrap the ids in a further array,
    // [[7, 5]] instead of [7, 5].
    batch.put(answerKey(slug), Json(std::move(ids)));
}

std::optional<std::vector<qint64>> LibraryLocalDataSourceImpl::answerIn(const BoxValues& values, const QString& slug)
{
    const auto kept = values.find(answerKey(slug));
    if (kept == values.end()) {
        // No value means that no answer is kept, which differs from an answer without records,
        // kept as an empty list.
        return std::nullopt;
    }
    return json::listOfKind<qint64>(kept->second);
}

} // namespace velmora
