#include "core/common/models/record_date_time.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// What a date-time text of a record reads as, shown by the form it is written back in (null for none).
// Whatever reads is written as a text that reads back to the same time, so the cache never loses it.
TEST(RecordDateTime, ReadsOnlyWhatItCanWriteBack)
{
    const std::pair<const char*, Json> cases[] = {
        {"2025-03-12 08:31:07", "2025-03-12T08:31:07.000"},
        {"2025-03-12T09:31:07+01:00", "2025-03-12T08:31:07.000Z"},
        {"2026-11-30T24:00:00", "2026-12-01T00:00:00.000"},
        {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59.000Z"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.000Z"},
        // Past year 9999 or before year 1 once read: refused instead of written as "".
        {"9999-12-31T24", nullptr},
        {"9999-12-31T24:00:00Z", nullptr},
        {"9999-12-31T23:30:00-01:00", nullptr},
        {"0001-01-01T00:30:00+01:00", nullptr},
        {"not a date", nullptr},
        {"", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto read = readRecordDateTime(QString::fromUtf8(text));
        const Json written = recordDateTimeForm(read);
        ASSERT_EQ(written, expected);
        if (read) {
            EXPECT_EQ(readRecordDateTime(written.get<QString>()), read);
        }
    }
}

} // namespace
} // namespace velmora
