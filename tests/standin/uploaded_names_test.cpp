// The names uploaded files are kept under, by the client's own rules for the names it writes: a name
// another person's client receives is already a plain one.
#include "auth_test_support.h"
#include "discuss/discussions.h"
#include "records/record_store.h"

#include <QHttpMultiPart>

namespace velmora::test {
namespace {

// Signs in once per test and sends files with awkward names, then looks at the name the server
// kept. The token member is filled after the base class is built, since signing in needs the
// running server.
class UploadedNames : public AuthTest {
protected:
    // The name the attachment upload of a discussion keeps the file under.
    std::string keptAsAttachment(const std::string& sentName)
    {
        const auto partner = payloadOf(token)["partner"]["id"].get<std::int64_t>();
        const auto channel = standin.server().discussions().botChannelOf(partner)->at("id").get<std::int64_t>();
        const Json uploaded = dataOf(call("mail/attachment/upload",
                                          {{"thread_id", channel}, {"thread_model", "discuss.channel"}, {"ufile", "aGk="},
                                           {"filename", sentName}, {"temporal_id", 1}, {"is_pending", false}},
                                          token));
        // Reads the name from the upload's own reply, which is what a client would show.
        return uploaded["data"]["ir.attachment"][0]["name"].get<std::string>();
    }

    const std::string token = signInDemo();
};

TEST_F(UploadedNames, AttachmentsAreKeptUnderPlainNames)
{
    struct Case {
        std::string sent;
        std::string kept;
    };
    // Folders are cut off at either kind of slash, so "dir\..\.env" leaves ".env", and its leading
    // dot then goes as well. Control characters, the text-direction mark and characters such as :
    // and * each become one underscore. A name with nothing left becomes "file".
    const std::vector<Case> cases = {
        {"../notes.txt", "notes.txt"},
        {".bashrc", "bashrc"},
        {"..hidden.pdf", "hidden.pdf"},
        {"dir\\..\\.env", "env"},
        {"report\u202Efdp.exe", "report_fdp.exe"},
        {"tab\there.txt", "tab_here.txt"},
        {"line\nbreak\r.txt", "line_break_.txt"},
        {"bell\u0007\u007f\u0085.txt", "bell___.txt"},
        {"a:b*c?\"<>|.txt", "a_b_c_____.txt"},
        {"  spaced.pdf  ", "spaced.pdf"},
        {"trailing.pdf. . ", "trailing.pdf"},
        {"CON.txt", "_CON.txt"},
        {"..", "file"},
        {std::string(250, 'x') + ".pdf", std::string(196, 'x') + ".pdf"},
        {QString(150, QChar(0xe9)).toStdString() + ".txt", QString(98, QChar(0xe9)).toStdString() + ".txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(keptAsAttachment(c.sent), c.kept);
    }
}

TEST_F(UploadedNames, DocumentsSentForAWordCountAreKeptUnderPlainNames)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    // After C++ and header escaping the name reads "..\.secret", a control character, then
    // "notes.txt". The folder and the leading dot go, and the control character becomes an
    // underscore.
    part.setRawHeader("Content-Disposition", "form-data; name=\"files\"; filename=\"..\\\\.secret\x01notes.txt\"");
    part.setBody("three short words");
    form->append(part);
    const HttpResult result = client.postMultipart("file/word-count", form, QByteArray::fromStdString(token));
    const Json counts = result.json()["data"]["counts"];
    ASSERT_EQ(counts.size(), 1u) << result.body.toStdString();
    const std::string key = counts.begin().key();
    // The id is all digits, so the first double underscore ends it, even if the name contains
    // another.
    const auto id = std::stoll(key.substr(0, key.find("__")));
    EXPECT_EQ(key.substr(key.find("__") + 2), "secret_notes.txt");
    EXPECT_EQ((*standin.server().context().records.find("ir.attachment", id))["name"], "secret_notes.txt");
}

} // namespace
} // namespace velmora::test
