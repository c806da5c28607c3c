/*
 * Holds the values the creation wizard has collected, decides from them whether a page may be left
 * forward, and turns them into the request's JSON. Values enter through set under a text key; the
 * typed readers go through find and unpack the variant, which throws when a key holds another
 * kind. isValid turns such a throw into a logged "not valid", so the checks themselves need no
 * type tests. request walks the same field list in its stored order.
 */
#include "features/project/presentation/pages/project_create_form.h"

#include "features/project/presentation/widgets/project_setup/project_timeline.h"

#include <QLoggingCategory>

#include <exception>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcProjectCreate, "velmora.project.create")

// An item of the questions or objectives: something besides blanks, long enough once trimmed.
bool itemPasses(const QString& item)
{
    // Blanks around the text do not count: ten letters between spaces pass, nine letters and a
    // space do not.
    const QString trimmed = item.trimmed();
    return !trimmed.isEmpty() && trimmed.size() >= ProjectCreateForm::kMinItemLength;
}

// A value of the kind the key holds, or a thrown error that the check logs.
template <class T>
const T& as(const ProjectFieldValue& value)
{
    // std::get throws std::bad_variant_access on another kind. The result is a reference into the
    // map's value, so it must not outlive that value.
    return std::get<T>(value);
}

// A field without a value becomes null rather than being left out, so its key still reaches the
// request. Three dates under "timeline" give two days; under another key they would give three.
Json toJson(const QString& key, const std::optional<ProjectFieldValue>& value)
{
    if (!value) {
        return nullptr;
    }
    if (const auto* text = std::get_if<QString>(&*value)) {
        return text->toStdString();
    }
    if (const auto* list = std::get_if<QStringList>(&*value)) {
        Json items = Json::array();
        for (const QString& item : *list) {
            items.push_back(item.toStdString());
        }
        return items;
    }
    const auto& dates = std::get<ProjectTimeline>(*value);
    Json days = Json::array();
    // The server takes the span as its first two days.
    for (std::size_t i = 0; i < dates.size() && (key != QStringLiteral("timeline") || i < 2); ++i) {
        days.push_back(timeline::calendarDate(dates[i]).toStdString());
    }
    return days;
}

} // namespace

// The fields exist from the start, so request writes all seven keys even if a step reports
// nothing. The single blank item in both lists fails itemPasses, and one date is not yet a span,
// so those pages start out invalid.
ProjectCreateForm::ProjectCreateForm(const QDateTime& openedAt)
    : fields_{{QStringLiteral("type"), std::nullopt},
              {QStringLiteral("name"), std::nullopt},
              {QStringLiteral("description"), std::nullopt},
              {QStringLiteral("objectives"), QStringList{QString()}},
              {QStringLiteral("questions"), QStringList{QString()}},
              {QStringLiteral("supervisor"), std::nullopt},
              {QStringLiteral("timeline"), ProjectTimeline{openedAt}}}
{
}

// A known key keeps its place in the list. A new key may reallocate the list, so pointers from
// find must not be kept across this call.
void ProjectCreateForm::set(const QString& key, ProjectFieldValue value)
{
    for (Field& field : fields_) {
        if (field.first == key) {
            field.second = std::move(value);
            return;
        }
    }
    fields_.emplace_back(key, std::move(value));
}

// Two kinds of "nothing" come back: a null pointer for a key not in the map, and a pointer to an
// empty optional for a field without a value. Callers test both.
const std::optional<ProjectFieldValue>* ProjectCreateForm::find(const QString& key) const
{
    for (const Field& field : fields_) {
        if (field.first == key) {
            return &field.second;
        }
    }
    return nullptr;
}

std::optional<QString> ProjectCreateForm::text(const QString& key) const
{
    const auto* value = find(key);
    if (!value || !*value) {
        return std::nullopt;
    }
    return as<QString>(**value);
}

QStringList ProjectCreateForm::list(const QString& key) const
{
    const auto* value = find(key);
    return value && *value ? as<QStringList>(**value) : QStringList();
}

ProjectTimeline ProjectCreateForm::timeline() const
{
    const auto* value = find(QStringLiteral("timeline"));
    return value && *value ? as<ProjectTimeline>(**value) : ProjectTimeline();
}

bool ProjectCreateForm::isValid(int page, bool stepExists) const
{
    try {
        return checkPage(page, stepExists);
    } catch (const std::exception& error) {
        qCDebug(lcProjectCreate).noquote() << "Validation error: " << error.what();
        return false;
    }
}

// The case numbers are the wizard's page order and must change together with it. Lengths of the
// title and description are counted as typed, blanks included: a title of 10 characters with a
// description of 14 fails, with 15 it passes.
bool ProjectCreateForm::checkPage(int page, bool stepExists) const
{
    switch (page) {
    case 0:
        return text(QStringLiteral("type")).has_value();
    case 1: {
        const auto name = text(QStringLiteral("name"));
        const auto description = text(QStringLiteral("description"));
        return stepExists && name && name->size() >= kMinNameLength && description
               && description->size() >= kMinDescriptionLength;
    }
    case 2:
    case 3: {
        const QString key = page == 2 ? QStringLiteral("questions") : QStringLiteral("objectives");
        const auto* value = find(key);
        if (!stepExists || !value || !*value) {
            return false;
        }
        // Throws for a value that is not a list, which isValid catches.
        const QStringList& items = as<QStringList>(**value);
        return std::all_of(items.begin(), items.end(), itemPasses);
    }
    case kTimelinePage:
        // A span needs both its ends: the opening date alone gives size 1 and holds the page back.
        return timeline().size() == 2;
    default:
        return true;
    }
}

Json ProjectCreateForm::request() const
{
    Json request = Json::object();
    for (const Field& field : fields_) {
        request[field.first.toStdString()] = toJson(field.first, field.second);
    }
    return request;
}

} // namespace velmora
