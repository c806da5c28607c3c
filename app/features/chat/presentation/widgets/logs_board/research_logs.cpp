/*
 * Filters bus frames down to one conversation's research notices and tells the caller where each
 * kept notice lands in the visible list. takeFrame() decides what is kept, and take() stores it
 * and updates the counts of reports and sources. The row numbers it returns are positions in what
 * shown() gives right after that notice, so they hold only when applied in order. Fields are read
 * through helpers that turn a missing or mistyped value into null or empty text, so a malformed
 * notice does not break the walk.
 */
#include "features/chat/presentation/widgets/logs_board/research_logs.h"

namespace velmora {
namespace {

// Returns a reference to a shared null when the key is missing or the value is no map, so lookups
// can be chained without checks. A found member is a reference into the map and lives no longer
// than it does.
const Json& member(const Json& map, const char* key)
{
    static const Json none;
    if (!map.is_object()) {
        return none;
    }
    const auto found = map.find(key);
    return found == map.end() ? none : *found;
}

QString textOf(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

bool endsTheStep(const QString& content)
{
    return content == QLatin1String("research_step_finalized") || content == QLatin1String("report_written");
}

} // namespace

std::vector<std::optional<int>> ResearchLogs::takeFrame(const Json& notifications)
{
    std::vector<std::optional<int>> rows;
    if (!notifications.is_array()) {
        return rows;
    }
    for (const Json& notification : notifications) {
        const Json& message = member(notification, "message");
        if (textOf(member(message, "type")) != QLatin1String("research/logs")) {
            continue;
        }
        const Json& payload = member(message, "payload");
        // A payload that is no map carries nothing to show; the frame goes on.
        if (!payload.is_object() || !concernsThisConversation(payload)) {
            continue;
        }
        // Tested after the conversation check, so the end of another conversation's step does not
        // cut this frame short. The stop holds for this frame alone; the next one is walked from
        // its start.
        if (endsTheStep(contentOf(payload))) {
            break;
        }
        rows.push_back(take(payload));
    }
    return rows;
}

// For progress, progress, report, progress, report the results are 0, 1, 0, none, 1. The first
// report gets 0 because the progress rows leave the list with its arrival.
std::optional<int> ResearchLogs::take(Json payload)
{
    const bool report = isReport(payload);
    const bool reportListed = hasReport();
    // Everything is read from the payload before it is moved into the list below.
    sources_ += contentOf(payload) == QLatin1String("added_source_url") ? 1 : 0;
    reports_ += report ? 1 : 0;
    logs_.push_back(std::move(payload));
    if (!reportListed) {
        // Also the first report: the list turns into the reports, this one at their end.
        return report ? reports_ - 1 : int(logs_.size()) - 1;
    }
    return report ? std::optional<int>(reports_ - 1) : std::nullopt;
}

bool ResearchLogs::concernsThisConversation(const Json& payload) const
{
    const Json& named = member(payload, "channel_id");
    // A missing channel, null and false all count as naming none. Any other value has to be an
    // integer equal to our id, so without an id of our own only unnamed notices are kept.
    if (named.is_null() || named == Json(false)) {
        return true;
    }
    return named.is_number_integer() && channelId_ && named.get<qint64>() == *channelId_;
}

std::vector<int> ResearchLogs::shown() const
{
    std::vector<int> indices;
    for (int i = 0; i < int(logs_.size()); ++i) {
        if (!hasReport() || isReport(logs_[std::size_t(i)])) {
            indices.push_back(i);
        }
    }
    return indices;
}

// Goes through all the kept notices and not just the shown ones, so the pictures stay when the
// report takes over the list. Repeated addresses are kept.
QStringList ResearchLogs::headerImages() const
{
    QStringList images;
    for (const Json& log : logs_) {
        if (contentOf(log) == QLatin1String("scraping_images")) {
            images += imagesOf(log);
        }
    }
    return images;
}

QString ResearchLogs::outputOf(const Json& log)
{
    return textOf(member(log, "output"));
}

QString ResearchLogs::contentOf(const Json& log)
{
    return textOf(member(log, "content"));
}

bool ResearchLogs::isReport(const Json& log)
{
    return textOf(member(log, "type")) == QLatin1String("report");
}

QStringList ResearchLogs::imagesOf(const Json& log)
{
    QStringList images;
    const Json& metadata = member(log, "metadata");
    if (!metadata.is_array()) {
        return images;
    }
    // Each entry as text, as the server may send numbers or names beside addresses.
    for (const Json& entry : metadata) {
        // Strings are taken directly, as dump() would put quotes around them; a number such as 7
        // becomes "7", and nulls are dropped.
        if (entry.is_string()) {
            images.append(textOf(entry));
        } else if (!entry.is_null()) {
            images.append(QString::fromStdString(entry.dump()));
        }
    }
    return images;
}

} // namespace velmora
