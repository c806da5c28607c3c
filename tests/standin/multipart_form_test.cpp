/*
 * Checks the multipart parser on literal byte strings, without a server. One test reads a
 * well-formed body and looks at its files and fields; the other feeds it bodies or content types
 * that must yield no form at all.
 */
#include "http/multipart_form.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using standin::MultipartForm;

TEST(MultipartForm, ReadsFieldsAndFilesInOrder)
{
    // Two parts share the name "files", the second has escaped quotes in its file name and no
    // Content-Type, and the last part has no file name, which makes it a field.
    const QByteArray body = "--XyZ\r\n"
                            "Content-Disposition: form-data; name=\"files\"; filename=\"a.txt\"\r\n"
                            "Content-Type: application/octet-stream\r\n\r\n"
                            "one two\r\n"
                            "--XyZ\r\n"
                            "Content-Disposition: form-data; name=\"files\"; filename=\"b \\\"q\\\".txt\"\r\n\r\n"
                            "line\r\nnext\r\n"
                            "--XyZ\r\n"
                            "Content-Disposition: form-data; name=\"context\"\r\n\r\n"
                            "{\"lang\":\"fr_FR\"}\r\n"
                            "--XyZ--\r\n";
    // The boundary is quoted here, and the quotes are not part of it: the body's delimiters are
    // --XyZ.
    const auto form = MultipartForm::parse("multipart/form-data; boundary=\"XyZ\"", body);
    ASSERT_TRUE(form);
    const auto files = form->files(QStringLiteral("files"));
    // Must stop the test on a mismatch, because the lines below index both entries.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(*files[0]->fileName, QStringLiteral("a.txt"));
    EXPECT_EQ(files[0]->body, QByteArray("one two"));
    EXPECT_EQ(*files[1]->fileName, QStringLiteral("b \"q\".txt"));
    // The line break inside the content stays, while the one just before the next delimiter
    // belongs to the delimiter and is dropped.
    EXPECT_EQ(files[1]->body, QByteArray("line\r\nnext"));
    EXPECT_EQ(form->field(QStringLiteral("context")), QStringLiteral("{\"lang\":\"fr_FR\"}"));
    // A part with a file name is not found as a field, even though its name matches.
    EXPECT_FALSE(form->field(QStringLiteral("files")));
}

TEST(MultipartForm, RefusesBrokenBodies)
{
    // In order: another media type, a missing boundary parameter, a body without the boundary, a
    // part that is never closed, and a part whose headers give no name.
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"application/json", "--X\r\n\r\n--X--"},
        {"multipart/form-data", "--X\r\n\r\n--X--"},                                    // no boundary
        {"multipart/form-data; boundary=X", "no delimiter at all"},
        {"multipart/form-data; boundary=X", "--X\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nunfinished"},
        {"multipart/form-data; boundary=X", "--X\r\nContent-Type: text/plain\r\n\r\nno name\r\n--X--"},
    };
    for (const auto& [contentType, body] : cases) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(MultipartForm::parse(contentType, body));
    }
}

} // namespace
} // namespace velmora::test
