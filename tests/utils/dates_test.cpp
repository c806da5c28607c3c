/*
 * Checks the parsing of server date texts, their display in local time, and the short label a
 * moment gets relative to the present. Server times without a zone count as UTC, while the moments
 * given to formatDate are built in local time, so tests whose result depends on the zone hold an
 * InTimeZone object in scope. formatDate receives the present as an argument, which keeps its
 * results independent of the day the tests run.
 */
#include "core/utils/dates.h"

#include "l10n/app_localizations.h"
#include "in_time_zone.h"
#include "log_capture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

using test::InTimeZone;

TEST(ParseServerDateTime, ZoneLessTimesAreUtc)
{
    const QDateTime utc(QDate(2025, 3, 5), QTime(14, 30), QTimeZone::utc());
    // The rows with an offset name the same instant: 15:30 at +01:00, 09:30 at -0500 and 16:30 at
    // +02 are all 14:30 UTC. Fractions end at milliseconds, so .123456 counts as 123 ms and .5 as
    // 500 ms.
    const std::pair<const char*, QDateTime> cases[] = {
        {"2025-03-05 14:30:00", utc},
        {"2025-03-05T14:30:00", utc},
        {"2025-03-05T14:30", utc},
        {"2025-03-05T14:30:00Z", utc},
        {"2025-03-05T15:30:00+01:00", utc},
        {"2025-03-05T09:30:00-0500", utc},
        {"2025-03-05T16:30:00+02", utc},
        {"2025-03-05 14:30:00.123456", utc.addMSecs(123)},
        {"2025-03-05T14:30:00.5", utc.addMSecs(500)},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = parseServerDateTime(QString::fromUtf8(text));
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(parsed.has_value()) << text;
        // Comparing milliseconds since the epoch checks the instant and leaves open which zone the
        // parsed value is expressed in.
        EXPECT_EQ(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch()) << text;
    }
}

TEST(ParseServerDateTime, ADateAloneStaysOnItsDay)
{
    // New York lies behind UTC, so a bare date taken as midnight UTC would show there as the
    // evening of 4 March and fail the check.
    const InTimeZone zone("America/New_York");
    const auto parsed = parseServerDateTime(u"2025-03-05");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->toLocalTime().date(), QDate(2025, 3, 5));
}

TEST(ParseServerDateTime, RefusesWhatIsNotADateTime)
{
    // Some of these have the right shape but name nothing real, such as 30 February, hour 25 or an
    // offset of 25 hours. Others break the shape: a month without its leading zero, a zone without
    // a time, or text after the time.
    for (const char* text : {"", "yesterday", "2025-02-30 10:00:00", "2025-03-05 25:00:00", "2025-3-5",
                             "05/03/2025", "2025-03-05T14:30:00+25:00", "2025-03-05Z", "2025-03-05 14:30:00 junk"}) {
        EXPECT_FALSE(parseServerDateTime(QString::fromUtf8(text)).has_value()) << text;
    }
}

TEST(LocalizeDateTime, ServerUtcIsShownInLocalTime)
{
    struct Case {
        const char* zone;
        const char* text;
        const char* pattern;
        const char* expected;
    };
    // Rows are chosen to cross a boundary. 20:00 UTC plus 5:30 in Kolkata is 01:30 on the next
    // day, month and year. In the last row the text's own offset counts: 14:30 at +05:00 is 09:30
    // UTC, which is 10:30 in Paris.
    const Case cases[] = {
        {"Europe/Paris", "2025-01-15 13:05:00", "hh:mm a", "02:05 PM"},    // winter: +1
        {"Europe/Paris", "2025-07-15 13:05:00", "hh:mm a", "03:05 PM"},    // summer: +2
        {"America/New_York", "2025-03-05 03:00:00", "MMMM d, yyyy hh:mm a", "March 4, 2025 10:00 PM"},
        {"Asia/Kolkata", "2025-12-31 20:00:00", "MMMM d, yyyy 'at' hh:mm a", "January 1, 2026 at 01:30 AM"},
        {"UTC", "2025-03-05T14:30:00Z", "dd MMM yyyy HH:mm", "05 Mar 2025 14:30"},
        {"Europe/Paris", "2025-03-05T14:30:00+05:00", "HH:mm", "10:30"},
    };
    for (const auto& [zoneName, text, pattern, expected] : cases) {
        // Lives for one round of the loop, so the zone of one row ends before the next row sets
        // its own.
        const InTimeZone zone(zoneName);
        EXPECT_EQ(localizeDateTime(QString::fromUtf8(text), QString::fromUtf8(pattern)), QString::fromUtf8(expected))
            << zoneName << " " << text;
    }
}

TEST(LocalizeDateTime, MissingTextGivesNothingAndBadTextComesBackUnchanged)
{
    EXPECT_EQ(localizeDateTime(std::nullopt, u"hh:mm a"), QString());
    EXPECT_EQ(localizeDateTime(QString(), u"hh:mm a"), QString());
    EXPECT_EQ(localizeDateTime(QStringLiteral("  "), u"hh:mm a"), QString());

    // Set up just before the bad text, so that the error line it must cause is captured.
    test::LogCapture log;
    EXPECT_EQ(localizeDateTime(QStringLiteral("not a date"), u"hh:mm a"), QStringLiteral("not a date"));
    EXPECT_TRUE(log.contains(QStringLiteral("Error parsing date: "))) << log.lines().join(u'\n').toStdString();
}

TEST(FormatDate, TodayYesterdayOrTheDate)
{
    const auto english = lookupAppLocalizations(u"en");
    const InTimeZone zone("Europe/Paris");
    const QDateTime now(QDate(2025, 3, 5), QTime(9, 0));
    // The calendar day decides, not the hours elapsed. 23:59 today is still ahead of 09:00 yet
    // shows as a time, and midnight at the start of 4 March is 33 hours back yet still
    // "Yesterday". Tomorrow and the same day of another year get the full date, and the year 998
    // is written without padding.
    const std::pair<QDateTime, const char*> cases[] = {
        {QDateTime(QDate(2025, 3, 5), QTime(8, 15)), "08:15 AM"},
        {QDateTime(QDate(2025, 3, 5), QTime(23, 59)), "11:59 PM"},
        {QDateTime(QDate(2025, 3, 4), QTime(23, 59)), "Yesterday"},
        {QDateTime(QDate(2025, 3, 4), QTime(0, 0)), "Yesterday"},
        {QDateTime(QDate(2025, 3, 3), QTime(23, 59)), "03/03/2025"},
        {QDateTime(QDate(2024, 3, 5), QTime(8, 15)), "03/05/2024"},
        {QDateTime(QDate(2025, 3, 6), QTime(8, 15)), "03/06/2025"},
        {QDateTime(QDate(998, 1, 2), QTime(8, 15)), "01/02/998"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatDate(*english, value, now), QString::fromUtf8(expected)) << value.toString(Qt::ISODate).toStdString();
    }
}

TEST(FormatDate, YesterdayFollowsTheLocalCalendarAcrossADaylightSavingChange)
{
    const auto english = lookupAppLocalizations(u"en");
    const InTimeZone zone("Europe/Paris");
    // Clocks went forward on 30 March 2025: 24 hours before 31 March 00:30 is still 29 March.
    const QDateTime now(QDate(2025, 3, 31), QTime(0, 30));
    EXPECT_EQ(formatDate(*english, QDateTime(QDate(2025, 3, 30), QTime(12, 0)), now), QStringLiteral("Yesterday"));
    // This moment is 23 hours and 45 minutes before now, because the night lost an hour. A test on
    // "less than two days" or on 24-hour steps would be misled; the calendar says two days ago.
    EXPECT_EQ(formatDate(*english, QDateTime(QDate(2025, 3, 29), QTime(23, 45)), now), QStringLiteral("03/29/2025"));
}

TEST(FormatDate, YesterdayIsFrenchInFrench)
{
    const auto french = lookupAppLocalizations(u"fr");
    // No zone is fixed here: both values are local times, so their calendar days compare alike in
    // any zone.
    const QDateTime now(QDate(2025, 3, 5), QTime(9, 0));
    EXPECT_EQ(formatDate(*french, QDateTime(QDate(2025, 3, 4), QTime(18, 0)), now), QStringLiteral("Hier"));
    // The clock text keeps its PM marker in French; the word for yesterday is what changes with
    // the language.
    EXPECT_EQ(formatDate(*french, QDateTime(QDate(2025, 3, 5), QTime(18, 0)), now), QStringLiteral("06:00 PM"));
}

} // namespace
} // namespace velmora::helpers
