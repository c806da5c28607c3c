// Each person keeps at most the stand-in's upload quota of files, attachments and documents sent for
// a word count together.
#include "auth_test_support.h"
#include "discuss/discussions.h"
#include "records/record_store.h"

#include <QHttpMultiPart>

namespace velmora::test {
namespace {

// Small enough to fill with two uploads, and a whole number of megabytes, as the refusal text
// names it: "1 MB".
constexpr std::int64_t kQuota = 1024 * 1024;

class UploadQuota : public AuthTest {
protected:
    UploadQuota() : AuthTest([](standin::ServerOptions& options) { options.uploadQuotaBytes = kQuota; }) {}

    Json attach(const std::string& token, const QByteArray& content)
    {
        // An attachment belongs to a discussion, so the file goes to the channel the person
        // already has with the bot.
        const auto partner = payloadOf(token)["partner"]["id"].get<std::int64_t>();
        const auto channel = standin.server().discussions().botChannelOf(partner)->at("id").get<std::int64_t>();
        return call("mail/attachment/upload",
                    {{"thread_id", channel}, {"thread_model", "discuss.channel"}, {"ufile", content.toBase64().toStdString()},
                     {"filename", "part.bin"}, {"temporal_id", 1}, {"is_pending", false}},
                    token);
    }

    // Returns the reply as it came. A successful one has "data" at the top level, whereas the
    // attachment call wraps its answer in "result".
    Json countWords(const std::string& token, const QByteArray& content)
    {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"files\"; filename=\"part.txt\"");
        part.setBody(content);
        form->append(part);
        return client.postMultipart("file/word-count", form, QByteArray::fromStdString(token)).json();
    }

    std::size_t attachments() { return standin.server().records().all("ir.attachment").size(); }
};

TEST_F(UploadQuota, APersonsUploadsStopAtTheQuotaAndOnlyTheirs)
{
    const std::string amara = signInDemo();
    const std::string louis = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
    // One byte over half, so one upload fits and two do not: 524,289 twice is 1,048,578, two bytes
    // past the quota of 1,048,576.
    const QByteArray half(kQuota / 2 + 1, 'w');
    const auto before = attachments();

    EXPECT_TRUE(attach(amara, half).contains("result"));
    const std::string refusal = "This upload would take your files past the 1 MB the server keeps for each person.";
    EXPECT_EQ(countWords(amara, half)["error"]["data"]["message"], refusal) << "word counts share the room";
    EXPECT_EQ(errorOf(attach(amara, half)), refusal);
    // One more than before: the first attachment. Neither the refused word count nor the refused
    // attachment left a record.
    EXPECT_EQ(attachments(), before + 1) << "a refused upload keeps nothing";

    EXPECT_TRUE(countWords(louis, half).contains("data")) << "another person has their own room";
    // 524,287 bytes are exactly what the first upload left, so reaching the quota is allowed and
    // passing it is not. It also shows that the attachment was counted by its decoded size, not by
    // its longer base64 text.
    EXPECT_TRUE(countWords(amara, QByteArray(kQuota / 2 - 1, 'w')).contains("data")) << "what is left can be used";
}

} // namespace
} // namespace velmora::test
