/*
 * Checks the formatting of dates by ICU patterns against two fixed moments, one in the afternoon
 * and one just after midnight. The tables cover the letters and widths, and further tests cover
 * quoted text and the locale of the names. Calls that pass no locale expect English names.
 */
#include "core/utils/icu_date_format.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

// One row of a table: the pattern and the text it must give, both as UTF-8.
struct PatternCase {
    const char* pattern;
    const char* expected;
};

// Wednesday 5 March 2025, 14:07:09.042, and a morning one for the marker and the 12-hour clock.
const QDateTime afternoon(QDate(2025, 3, 5), QTime(14, 7, 9, 42));
// Five past midnight is where the hour letters part ways: h gives 12, H and K give 0, and k gives
// 24.
const QDateTime morning(QDate(2026, 1, 9), QTime(0, 5, 0));

TEST(IcuDatePattern, EveryPatternTheScreensUse)
{
    // A single y writes the whole year, 2025, and not its last digit. The word in quotes is
    // copied, although its letters would otherwise be pattern letters.
    const PatternCase cases[] = {
        {"hh:mm a", "02:07 PM"},
        {"MMMM d, yyyy 'at' hh:mm a", "March 5, 2025 at 02:07 PM"},
        {"MMMM d, yyyy hh:mm a", "March 5, 2025 02:07 PM"},
        {"dd MMM yyyy", "05 Mar 2025"},
        {"MMMM d, yyyy", "March 5, 2025"},
        {"MMMM dd, yyyy", "March 05, 2025"},
        {"MMMM, d yyyy", "March, 5 2025"},
        {"MMMM d", "March 5"},
        {"MMMM d, y", "March 5, 2025"},
        {"EEEE", "Wednesday"},
        {"yyyy-MM-dd", "2025-03-05"},
        {"MM/dd/y", "03/05/2025"},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(formatWithIcuPattern(afternoon, QString::fromUtf8(pattern)), QString::fromUtf8(expected)) << pattern;
    }
}

TEST(IcuDatePattern, ClocksMarkersAndWidths)
{
    // The count of letters sets the width: M is 1, MM is 01 and MMM is Jan. The letters yy are the
    // special case that cuts 2026 to 26.
    const PatternCase cases[] = {
        {"hh:mm a", "12:05 AM"},
        {"h:mm a", "12:05 AM"},
        {"H:mm", "0:05"},
        {"HH:mm:ss", "00:05:00"},
        {"K a", "0 AM"},
        {"k", "24"},
        {"E EEE", "Fri Fri"},
        {"M MM MMM", "1 01 Jan"},
        {"d dd", "9 09"},
        {"yy yyy yyyy", "26 2026 2026"},
        {"LLLL", "January"},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(formatWithIcuPattern(morning, QString::fromUtf8(pattern)), QString::fromUtf8(expected)) << pattern;
    }
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"ss.SSS"), QStringLiteral("09.042"));
    // Noon is the other edge of the 12-hour clock: it must be 12 PM, not 0 PM.
    EXPECT_EQ(formatWithIcuPattern(QDateTime(QDate(2025, 3, 5), QTime(12, 0)), u"h a"), QStringLiteral("12 PM"));
}

TEST(IcuDatePattern, QuotedTextIsCopied)
{
    // A doubled quote inside quoted text stands for one apostrophe. The next line shows the same
    // outside quotes.
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"'Today at' h 'o''clock'"), QStringLiteral("Today at 2 o'clock"));
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"h''mm"), QStringLiteral("2'07"));
    // Without a closing quote the rest of the pattern is text, so the d is not replaced by the
    // day.
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"'unclosed d"), QStringLiteral("unclosed d"));
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"d · M"), QStringLiteral("5 · 3"));
}

TEST(IcuDatePattern, NamesComeFromTheGivenLocale)
{
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"EEEE d MMMM", french), QStringLiteral("mercredi 5 mars"));
    // Leaving the locale out gives English again, also after a call in French.
    EXPECT_EQ(formatWithIcuPattern(afternoon, u"dd MMM yyyy"), QStringLiteral("05 Mar 2025"));
}

} // namespace
} // namespace velmora::helpers
