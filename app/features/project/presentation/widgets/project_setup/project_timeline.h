#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora {

class ProjectTexts;

// The wizard's "timeline" entry: the start, or the start and the end, as local date-times. An invalid
// date-time stands for an entry that holds no date.
using ProjectTimeline = std::vector<QDateTime>;

// A one-tap span of the timeline step: its length in days, its label and its icon.
struct TimelinePreset {
    int days;
    QString label;
    QString icon;
};

namespace timeline {

// The longest a project may be planned ahead: five years of days from today.
constexpr int kLatestDayFromToday = 1825;
// The suggested ends offered while only the start is set.
constexpr int kSuggestionDays[] = {7, 14, 30, 90};

// The six presets, in the table's language.
std::vector<TimelinePreset> presets(const ProjectTexts& texts);
// The label of the preset that lasts `days`; empty when none does.
QString presetLabel(int days, const ProjectTexts& texts);

// The day at 00:00 local time.
QDateTime startOfDay(QDate day);
// `days` calendar days after `from`, at the same local time of day: a span keeps its whole days where
// the clocks change in between.
QDateTime later(const QDateTime& from, int days);

// Whole days from start to end: the calendar days between them, one less when the end's time of day is
// earlier than the start's; 0 for an end not after the start.
int wholeDays(const QDateTime& start, const QDateTime& end);
// The span as a person reads it ("1 month, 1 week and 1 day"), a month counting 30 days.
QString duration(int totalDays, const ProjectTexts& texts);

// "05 Jan 2026": the English month abbreviation in both languages.
QString formatDate(const QDateTime& date);
// The local "yyyy-MM-dd" of a date-time, as the server takes a timeline's dates.
QString calendarDate(const QDateTime& date);

// What the start and end pickers offer: the first and last selectable days and the one shown first,
// always inside the range.
struct PickerRange {
    QDate first;
    QDate last;
    QDate initial;
};
PickerRange startRange(QDate today, const QDateTime& start);
PickerRange endRange(QDate today, const QDateTime& start, const QDateTime& end);

} // namespace timeline

} // namespace velmora
