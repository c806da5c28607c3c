/*
 * Does the calendar arithmetic and wording behind a project's timeline: preset spans, day counts,
 * durations, date texts and picker limits. It keeps no state, so callers pass in today's date and
 * the texts on each call. Spans are worked out from the local date and the time of day separately
 * rather than from elapsed seconds, so a day of 23 or 25 hours still counts as one.
 */
#include "features/project/presentation/widgets/project_setup/project_timeline.h"

#include "features/project/l10n/project_texts.h"

#include <QLocale>

#include <algorithm>

namespace velmora::timeline {

namespace {

constexpr int kDaysPerMonth = 30;
constexpr int kDaysPerWeek = 7;

} // namespace

std::vector<TimelinePreset> presets(const ProjectTexts& texts)
{
    return {
        {7, texts.projectTimelinePresetWeek(), QStringLiteral("today")},
        {14, texts.projectTimelinePresetTwoWeeks(), QStringLiteral("date_range")},
        {30, texts.projectTimelinePresetMonth(), QStringLiteral("event")},
        {90, texts.projectTimelinePresetThreeMonths(), QStringLiteral("event_note")},
        {180, texts.projectTimelinePresetSixMonths(), QStringLiteral("event_available")},
        {365, texts.projectTimelinePresetYear(), QStringLiteral("flag")},
    };
}

QString presetLabel(int days, const ProjectTexts& texts)
{
    for (const TimelinePreset& preset : presets(texts)) {
        if (preset.days == days) {
            return preset.label;
        }
    }
    return {};
}

QDateTime startOfDay(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime later(const QDateTime& from, int days)
{
    return QDateTime(from.date().addDays(days), from.time());
}

// From 1 Jan 10:00 to 8 Jan 09:00 the dates lie 7 apart, but the end's time of day is earlier, so
// the result is 6. Invalid dates give 0.
int wholeDays(const QDateTime& start, const QDateTime& end)
{
    if (!start.isValid() || !end.isValid() || end <= start) {
        return 0;
    }
    qint64 days = start.date().daysTo(end.date());
    if (end.time() < start.time()) {
        --days;
    }
    // When clocks go back, a later moment can show an earlier time on the same date, which would
    // make the count -1.
    return int(std::max<qint64>(days, 0));
}

// Splits greedily, so 100 days become 3 months, 1 week and 3 days, and zero parts are left out of
// the wording. A total of 0 falls through to the last line and reads as 0 days.
QString duration(int totalDays, const ProjectTexts& texts)
{
    const int months = totalDays / kDaysPerMonth;
    const int rest = totalDays % kDaysPerMonth;
    const int weeks = rest / kDaysPerWeek;
    const int days = rest % kDaysPerWeek;
    if (months > 0 && weeks > 0 && days > 0) {
        return texts.projectTimelineDurationMonthsWeeksDays(months, weeks, days);
    }
    if (months > 0 && weeks > 0) {
        return texts.projectTimelineDurationMonthsWeeks(months, weeks);
    }
    if (months > 0 && days > 0) {
        return texts.projectTimelineDurationMonthsDays(months, days);
    }
    if (months > 0) {
        return texts.projectTimelineDurationMonths(months);
    }
    if (weeks > 0 && days > 0) {
        return texts.projectTimelineDurationWeeksDays(weeks, days);
    }
    if (weeks > 0) {
        return texts.projectTimelineDurationWeeks(weeks);
    }
    return texts.projectTimelineDurationDays(days);
}

QString formatDate(const QDateTime& date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date.date(), QStringLiteral("dd MMM yyyy"));
}

QString calendarDate(const QDateTime& date)
{
    // The conversion comes before the date is taken: 23:30 UTC on 4 Jan is already 5 Jan in a zone
    // one hour ahead.
    return date.toLocalTime().date().toString(Qt::ISODate);
}

PickerRange startRange(QDate today, const QDateTime& start)
{
    const QDate first = today;
    const QDate last = today.addDays(kLatestDayFromToday);
    const QDate initial = start.isValid() ? start.date() : first;
    return {first, last, std::clamp(initial, first, last)};
}

PickerRange endRange(QDate today, const QDateTime& start, const QDateTime& end)
{
    // The end is at least one day after the start, so the start has to be valid here.
    const QDate first = start.date().addDays(1);
    // A start on the latest day still leaves its next day to end on.
    const QDate last = std::max(today.addDays(kLatestDayFromToday), first);
    const QDate initial = end.isValid() ? end.date() : first;
    return {first, last, std::clamp(initial, first, last)};
}

} // namespace velmora::timeline
