#include "features/library/data/source/local/library_local_data_source_impl.h"

#include "core/common/models/course_model.h"
#include "core/common/models/template_model.h"
#include "core/data/box_batch.h"
#include "core/utils/json_reading.h"

#include <QLoggingCategory>

#include <map>

namespace velmora {

Q_LOGGING_CATEGORY(lcLibraryCache, "velmora.library.cache")

namespace {

// The cached list under the key read by the record reader; empty when there is none or one entry
// cannot be read (the next server answer then replaces it).
template <class Record, class Reader>
QCoro::Task<std::vector<Record>> loadList(Box& box, QString key, Reader reader)
{
    const auto stored = co_await box.get(key);
    if (!stored || !*stored) {
        co_return std::vector<Record>{};
    }
    auto records = json::readJson([&] { return json::listOf(**stored, reader); });
    if (!records) {
        qCWarning(lcLibraryCache).noquote() << "[LibraryLocalDataSource] ❌ The cached" << key
                                            << "cannot be read:" << records.error().message;
        co_return std::vector<Record>{};
    }
    co_return std::move(*records);
}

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

} // namespace

QCoro::Task<std::vector<Course>> LibraryLocalDataSourceImpl::loadCourses()
{
    return loadList<Course>(box(), kCoursesKey, CourseModel::fromJson);
}

QCoro::Task<std::vector<Template>> LibraryLocalDataSourceImpl::loadTemplates()
{
    return loadList<Template>(box(), kTemplatesKey, TemplateModel::fromJson);
}

void LibraryLocalDataSourceImpl::mergeCourses(BoxBatch& batch, const std::vector<Course>& cached,
                                              const std::vector<Course>& newer)
{
    merge(batch, kCoursesKey, cached, newer, &CourseModel::toJson);
}

void LibraryLocalDataSourceImpl::mergeTemplates(BoxBatch& batch, const std::vector<Template>& cached,
                                                const std::vector<Template>& newer)
{
    merge(batch, kTemplatesKey, cached, newer, &TemplateModel::toJson);
}

} // namespace velmora
