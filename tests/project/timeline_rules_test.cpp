// The timeline's arithmetic without a screen: the duration words in both languages, whole days when
// the times of day differ, and the pickers' ranges.

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_setup/project_timeline.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Checks the timeline functions with fixed dates and day counts, so the results do not depend on
// the day the tests run. The same rules build on each other: wholeDays turns two moments into a
// count, duration puts such a count into words, and the picker ranges set which days can be chosen
// at all.
struct DurationCase {
    int days;
    const char* english;
    const char* french;
};

TEST(TimelineDuration, ReadsInMonthsWeeksAndDaysInBothLanguages)
{
    const auto en = englishProjectTexts();
    const auto fr = frenchProjectTexts();
    // A month counts as 30 days and a week as 7, largest unit first, and units of zero are left
    // out. So 45 is 30 + 14 + 1, "1 month, 2 weeks and 1 day", and 365 is 12 × 30 + 5. Zero days
    // still needs a word, plural in English and singular in French.
    const DurationCase cases[] = {
        {7, "1 week", "1 semaine"},
        {10, "1 week and 3 days", "1 semaine et 3 jours"},
        {14, "2 weeks", "2 semaines"},
        {30, "1 month", "1 mois"},
        {38, "1 month, 1 week and 1 day", "1 mois, 1 semaine et 1 jour"},
        {45, "1 month, 2 weeks and 1 day", "1 mois, 2 semaines et 1 jour"},
        {90, "3 months", "3 mois"},
        {365, "12 months and 5 days", "12 mois et 5 jours"},
        {0, "0 days", "0 jour"},
        {31, "1 month and 1 day", "1 mois et 1 jour"},
        {63, "2 months and 3 days", "2 mois et 3 jours"},
        {44, "1 month and 2 weeks", "1 mois et 2 semaines"},
        {1, "1 day", "1 jour"},
    };
    for (const DurationCase& row : cases) {
        EXPECT_EQ(timeline::duration(row.days, *en), QString::fromUtf8(row.english)) << row.days;
        EXPECT_EQ(timeline::duration(row.days, *fr), QString::fromUtf8(row.french)) << row.days;
    }
}

TEST(TimelineDuration, CountsWholeDaysByTheTimeOfDay)
{
    struct Case {
        QDateTime start;
        QDateTime end;
        int days;
    };
    // Only full spans of 24 hours count: from 14:30 on the 5th to midnight on the 12th is six days
    // and nine and a half hours, so 6. An end before the start gives 0, not a negative count.
    const Case cases[] = {
        // The opening's time of day is later than the picked end's midnight: one day less.
        {QDateTime(QDate(2026, 1, 5), QTime(14, 30)), QDateTime(QDate(2026, 1, 12), QTime(0, 0)), 6},
        {QDateTime(QDate(2026, 1, 5), QTime(0, 0)), QDateTime(QDate(2026, 1, 12), QTime(0, 0)), 7},
        {QDateTime(QDate(2026, 1, 5), QTime(9, 0)), QDateTime(QDate(2026, 1, 19), QTime(9, 0)), 14},
        {QDateTime(QDate(2026, 1, 5), QTime(0, 0)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)), 0},
        {QDateTime(QDate(2026, 1, 6), QTime(0, 0)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)), 0},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(timeline::wholeDays(row.start, row.end), row.days) << row.start.toString().toStdString();
    }
    EXPECT_EQ(timeline::duration(6, *englishProjectTexts()), QStringLiteral("6 days"));
}

TEST(TimelineDates, AreWrittenWithEnglishMonthsAndAsCalendarDays)
{
    const QDateTime day(QDate(2026, 1, 5), QTime(14, 30));
    EXPECT_EQ(timeline::formatDate(day), QStringLiteral("05 Jan 2026"));
    EXPECT_EQ(timeline::calendarDate(day), QStringLiteral("2026-01-05"));
    // Adding days moves the date and keeps the time of day.
    EXPECT_EQ(timeline::later(day, 14), QDateTime(QDate(2026, 1, 19), QTime(14, 30)));
}

TEST(TimelinePickers, OfferFromTodayToFiveYearsAndEndsAfterTheStart)
{
    const QDate today(2026, 1, 5);
    const auto start = timeline::startRange(today, QDateTime(today, QTime(14, 30)));
    EXPECT_EQ(start.first, today);
    // Five years are taken as 5 × 365 = 1825 days, so leap days do not lengthen the range.
    EXPECT_EQ(start.last, today.addDays(1825));
    EXPECT_EQ(start.initial, today);

    const QDateTime picked(QDate(2026, 2, 1), QTime(0, 0));
    // An invalid QDateTime means that no end has been picked yet, and the picker then opens on the
    // day after the start.
    const auto end = timeline::endRange(today, picked, QDateTime());
    EXPECT_EQ(end.first, QDate(2026, 2, 2));
    EXPECT_EQ(end.last, today.addDays(1825));
    EXPECT_EQ(end.initial, QDate(2026, 2, 2));
    // An end picked earlier that still lies in the range is kept as the opening day.
    EXPECT_EQ(timeline::endRange(today, picked, QDateTime(QDate(2026, 5, 1), QTime())).initial, QDate(2026, 5, 1));

    // A start opened yesterday (the wizard left open over midnight) is shown from today on.
    EXPECT_EQ(timeline::startRange(today, QDateTime(today.addDays(-1), QTime(23, 0))).initial, today);
    // A start on the latest day still has its next day to end on.
    const auto latest = timeline::endRange(today, QDateTime(today.addDays(1825), QTime()), QDateTime());
    // The last day moves one past the usual limit, leaving a range of a single day and not one
    // that ends before it begins.
    EXPECT_EQ(latest.first, today.addDays(1826));
    EXPECT_EQ(latest.last, today.addDays(1826));
}

} // namespace
} // namespace velmora
