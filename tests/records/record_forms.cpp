/*
 * Runs one table row through its reader twice, the second time on the JSON the first pass
 * produced, and supplies the helpers that build and name rows. Rows reach the test through
 * GetParam(), and both passes go through readJson, which turns a failed read into an error the
 * test can inspect.
 */
#include "record_forms.h"

#include "core/utils/json_reading.h"

#include <cctype>

namespace velmora::test {

void PrintTo(const RecordCase& recordCase, std::ostream* out)
{
    *out << recordCase.name;
}

Json with(Json base, const Json& changes)
{
    for (const auto& [key, value] : changes.items()) {
        // Replaces a top-level value whole; nested objects are not merged.
        base[key] = value;
    }
    return base;
}

Json without(Json base, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        base.erase(std::string(key));
    }
    return base;
}

std::string caseName(const ::testing::TestParamInfo<RecordCase>& info)
{
    std::string name;
    for (const char c : info.param.name) {
        // The cast matters because isalnum is undefined for negative char values. "a-b c" gives
        // "a_b_c", so names differing only in punctuation collide.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

TEST_P(RecordForm, ReadsWritesAndReadsBack)
{
    const RecordCase& row = GetParam();
    const Result<Json> written = json::readJson([&] { return row.read(row.input); });
    if (!row.expected) {
        ASSERT_FALSE(written.has_value()) << "read unexpectedly: " << written->dump();
        EXPECT_TRUE(written.error().message.contains(QString::fromStdString(row.failureNames)))
            << "failure \"" << written.error().message.toStdString() << "\" does not name " << row.failureNames;
        return;
    }
    ASSERT_TRUE(written.has_value()) << written.error().message.toStdString();
    EXPECT_EQ(*written, *row.expected);
    const Result<Json> again = json::readJson([&] { return row.read(*written); });
    ASSERT_TRUE(again.has_value()) << again.error().message.toStdString();
    EXPECT_EQ(*again, *written);
}

} // namespace velmora::test
