/*
 * Holds formatFileSize and formatNumber to tables of values on and around the points where the
 * unit changes.
 */
#include "core/utils/numbers.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(FormatFileSize, EveryBoundary)
{
    const auto english = lookupAppLocalizations(u"en");
    // The unit is chosen before rounding: 1'048'575 bytes is one short of a megabyte, so it is
    // divided by 1024, and 1023.999 is then written as "1024.00 KB".
    const std::pair<qint64, const char*> cases[] = {
        {0, "0.00 bytes"},
        {512, "512.00 bytes"},
        {1023, "1023.00 bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1'048'575, "1024.00 KB"},
        {1'048'576, "1.00 MB"},
        {1'073'741'823, "1024.00 MB"},
        {1'073'741'824, "1.00 GB"},
        {5'368'709'120, "5.00 GB"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(formatFileSize(*english, bytes), QString::fromUtf8(expected)) << bytes;
    }
}

TEST(FormatNumber, ThresholdsAreInclusiveWithOneDecimal)
{
    // Below 1000 the decimals are kept, as in 999.999, and a whole number gains ".0". From 1000 on
    // the value is scaled and rounded to one decimal: 999'999 is still under a million, so 999.999
    // thousands become "1000.0K", not "1.0M".
    const std::pair<double, const char*> cases[] = {
        {0, "0.0"},
        {250, "250.0"},
        {999.95, "999.95"},
        {999.999, "999.999"},
        {1000, "1.0K"},
        {1500, "1.5K"},
        {999'999, "1000.0K"},
        {1'000'000, "1.0M"},
        {1'500'000, "1.5M"},
        {1'000'000'000, "1.0B"},
        {2'340'000'000, "2.3B"},
        {-42, "-42.0"},
        {0.1, "0.1"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatNumber(value), QString::fromUtf8(expected)) << value;
    }
}

} // namespace
} // namespace velmora::helpers
