/*
 * Plain functions without widgets or state that turn milestones and date texts into what a
 * milestone list shows. momentOf parses the date text for both the day count and the printed date,
 * so the two agree on what counts as a date.
 */
#include "features/project/presentation/widgets/project_milestone/milestone_rules.h"

#include <QDateTime>

namespace velmora {

namespace {

constexpr qint64 kDayMillis = 24LL * 60 * 60 * 1000;

std::optional<QDateTime> momentOf(const QString& date)
{
    QDateTime moment = QDateTime::fromString(date, Qt::ISODate);
    if (!moment.isValid()) {
        // The server writes "2025-03-05 10:00:00" as often as the ISO form.
        moment = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(date, Qt::ISODate);
        if (day.isValid()) {
            moment = day.startOfDay();
        }
    }
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}

} // namespace

int milestoneStep(const std::vector<ProjectMilestone>& milestones, bool afterCompletion)
{
    int step = -1;
    for (std::size_t index = 0; index < milestones.size(); ++index) {
        if (!milestones[index].isReached) {
            step = int(index);
            break;
        }
    }
    if (afterCompletion) {
        ++step;
    }
    // With 3 milestones and the first open one at 1, a completion opens 2; with it at 2 the step
    // would be 3 and goes back to 0. An empty list gives 0 too, so check for that before indexing.
    return step < 0 || step >= int(milestones.size()) ? 0 : step;
}

std::optional<qint64> daysUntil(const QString& date, qint64 nowMillis)
{
    const auto moment = momentOf(date);
    if (!moment) {
        return std::nullopt;
    }
    // A day is a fixed 24 hours: 36 hours ahead is 129,600,000 ms, which divides to 1.
    return (moment->toMSecsSinceEpoch() - nowMillis) / kDayMillis;
}

QString milestoneDateText(const QString& date, const QLocale& locale)
{
    const auto moment = momentOf(date);
    return moment ? locale.toString(moment->date(), QStringLiteral("dd MMM yyyy")) : QStringLiteral("-");
}

MilestoneStatus milestoneStatus(const ProjectMilestone& milestone)
{
    // Reached is checked first, so a reached milestone whose deadline is exceeded counts as
    // completed, not overdue.
    if (milestone.isReached) {
        return MilestoneStatus::completed;
    }
    return milestone.isDeadlineExceeded ? MilestoneStatus::overdue : MilestoneStatus::due;
}

} // namespace velmora
