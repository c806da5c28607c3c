#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

// What the research progress board keeps of the bus for one conversation: the payloads of its
// "research/logs" notices in arrival order, and which of them its list shows (the report entries
// alone once one has come, every entry before). A notice of another conversation is not ours; one
// naming no conversation is (the assistant works for the person who asked).
class ResearchLogs {
public:
    explicit ResearchLogs(std::optional<qint64> channelId) : channelId_(channelId) {}

    // Walks the notifications of one bus frame in order and keeps each notice of this conversation,
    // until one whose "content" ends a step ("research_step_finalized", "report_written"): that one
    // and the rest of the frame are left. Returns, for each notice kept, the list row it inserts:
    // the end of the shown entries, or none when a report is listed and the notice is no report.
    std::vector<std::optional<int>> takeFrame(const Json& notifications);

    const std::vector<Json>& logs() const { return logs_; }
    bool hasReport() const { return reports_ > 0; }
    // The indices into logs() of the entries the list shows.
    std::vector<int> shown() const;
    // The notices that added a source, also those that came after the report began.
    int sourcesFound() const { return sources_; }
    // The picture addresses of every image-gathering notice, in arrival order.
    QStringList headerImages() const;


    // What one payload says: its text (empty without one), its step and its picture addresses.
    static QString outputOf(const Json& log);
    static QString contentOf(const Json& log);
    static bool isReport(const Json& log);
    static QStringList imagesOf(const Json& log);

private:
    bool concernsThisConversation(const Json& payload) const;
    std::optional<int> take(Json payload);

    std::optional<qint64> channelId_;
    std::vector<Json> logs_;
    int reports_ = 0;
    int sources_ = 0;
};

} // namespace velmora
