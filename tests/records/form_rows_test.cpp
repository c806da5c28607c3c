#include "form_rows.h"

#include "core/utils/json_reading.h"

namespace velmora::test {
namespace {

// Written forms are compared as text: that checks key order and tells 100 from 100.0.
TEST_P(FormRows, ReadsTheSampleAndWritesEveryFieldBack)
{
    const FormRow& form = GetParam();
    const Result<Json> written = json::readJson([&] { return form.readThenWrite(form.sample); });
    if (!form.written) {
        ASSERT_FALSE(written.has_value()) << "read as " << written->dump();
        EXPECT_TRUE(written.error().message.contains(QString::fromStdString(form.failureNames)))
            << "\"" << written.error().message.toStdString() << "\" does not name " << form.failureNames;
        return;
    }
    ASSERT_TRUE(written.has_value()) << written.error().message.toStdString();
    EXPECT_EQ(written->dump(), form.written->dump());
    if (!form.readsBack) {
        return;
    }
    // What the writer gives reads back to the same record: a cached record keeps every field.
    const Result<Json> again = json::readJson([&] { return form.readThenWrite(*written); });
    ASSERT_TRUE(again.has_value()) << again.error().message.toStdString();
    EXPECT_EQ(again->dump(), written->dump());
}

} // namespace
} // namespace velmora::test
