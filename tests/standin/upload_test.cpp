/*
 * Uploads documents for a word count over HTTP and checks both the reply and the attachment
 * records that the server keeps. One helper builds the multipart form, and the tests send it with
 * or without a signed-in token. A normal upload stores each document and returns counts for those
 * it can read. A refused one must name its reason and leave the number of records unchanged, so
 * the tests take that number before sending and compare it afterwards.
 */
#include "auth_test_support.h"
#include "files/zip_archive.h"
#include "records/record_store.h"
#include "test_documents.h"

#include <QHttpMultiPart>
#include <QRegularExpression>

namespace velmora::test {
namespace {

// The form the client builds: one "files" part per file, then the "context" field.
QHttpMultiPart* wordCountForm(const std::vector<std::pair<QString, QByteArray>>& files)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, content] : files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // The name is put between the quotes as it is, so it must not contain a quote itself.
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"files\"; filename=\"%1\"").arg(name));
        part.setBody(content);
        form->append(part);
    }
    QHttpPart context;
    context.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"context\""));
    context.setBody(R"({"lang":"en_GB","tz":"Africa/Douala","uid":2})");
    form->append(context);
    return form;
}

using Upload = AuthTest;

// The image is kept but gets no count, so three documents give two counts and three new records.
TEST_F(Upload, WordCountKeepsTheDocumentsAndCountsTheirWords)
{
    const std::string token = signInDemo();
    const auto attachmentsBefore = standin.server().context().records.all("ir.attachment").size();
    const HttpResult result = client.postMultipart(
        "file/word-count",
        wordCountForm({{QStringLiteral("notes.txt"), "three short words"},
                       {QStringLiteral("thesis.docx"), docxWithParagraphs({QStringLiteral("Four words right here")})},
                       {QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)}}),
        QByteArray::fromStdString(token));
    ASSERT_EQ(result.status, 200);
    const Json reply = result.json();
    EXPECT_EQ(reply["responseCode"], 200) << "a multipart route answers without the JSON-RPC envelope";
    const Json counts = reply["data"]["counts"];
    ASSERT_EQ(counts.size(), 2u) << counts.dump();

    // Each key joins the attachment's id and its name: "12__notes.txt" gives id 12 and
    // "notes.txt". The ids differ from run to run, so the counts are gathered by name for the
    // comparison below.
    const QRegularExpression key(QStringLiteral("^(\\d+)__(.+)$"));
    std::map<std::string, int> byName;
    for (const auto& [name, words] : counts.items()) {
        const auto match = key.match(QString::fromStdString(name));
        ASSERT_TRUE(match.hasMatch()) << name;
        byName[match.captured(2).toStdString()] = words.get<int>();
        const auto attachment = standin.server().context().records.find("ir.attachment", match.captured(1).toLongLong());
        ASSERT_TRUE(attachment);
        // The record must be tied to the partner named in the token, which makes the document the
        // sender's own.
        EXPECT_EQ((*attachment)["res_model"], "res.partner");
        EXPECT_EQ((*attachment)["res_id"], payloadOf(token)["partner"]["id"]);
    }
    EXPECT_EQ(byName, (std::map<std::string, int>{{"notes.txt", 3}, {"thesis.docx", 4}}));
    EXPECT_EQ(standin.server().context().records.all("ir.attachment").size(), attachmentsBefore + 3)
        << "every document is kept";
}

TEST_F(Upload, WordCountNeedsATokenAndAFile)
{
    const auto attachmentsBefore = standin.server().context().records.all("ir.attachment").size();
    const HttpResult anonymous =
        client.postMultipart("file/word-count", wordCountForm({{QStringLiteral("a.txt"), "words"}}));
    EXPECT_EQ(anonymous.json()["error"]["data"]["message"], "Session Expired");
    // This form still has its context field, so the refusal is about the missing file and not
    // about an empty request.
    const HttpResult empty = client.postMultipart("file/word-count", wordCountForm({}),
                                                  QByteArray::fromStdString(signInDemo()));
    EXPECT_EQ(empty.json()["error"]["data"]["message"], "No file was sent.");
    EXPECT_EQ(standin.server().context().records.all("ir.attachment").size(), attachmentsBefore);
}

// Archives built to unpack far more than they weigh, and uploads whose documents hold more text than
// one word count reads: each refuses its upload at once with the reason, and nothing of it is kept.
using WordCountHostileInput = AuthTest;

TEST_F(WordCountHostileInput, DocumentsThatWouldUnpackTooMuchAreRefusedBeforeAnythingIsKept)
{
    const std::string token = signInDemo();
    // The 2,000 names all point to one entry of 1 MB, so reading each slide in turn would unpack
    // about 2,000 MB from a small upload.
    std::vector<QString> slides;
    for (int i = 1; i <= 2000; ++i) {
        slides.push_back(QStringLiteral("ppt/slides/slide%1.xml").arg(i));
    }
    std::vector<std::pair<QString, QByteArray>> pictures;
    // One more than the 10,000 entries allowed. The pictures are empty, so the number of entries
    // alone causes the refusal.
    for (int i = 1; i <= 10'001; ++i) {
        pictures.emplace_back(QStringLiteral("ppt/media/image%1.png").arg(i), QByteArray());
    }
    // Spaces compress to very little and hold no words, so a refusal must come from the amount of
    // unpacked text, not from the size of the upload or the count of words.
    const auto document = [](qsizetype textBytes) {
        return standin::zipArchive({{QStringLiteral("word/document.xml"), QByteArray(textBytes, ' ')}},
                                   standin::ZipMethod::deflated);
    };
    const qsizetype mb = 1024 * 1024;
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> files;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"one entry listed as 2,000 slides",
         {{QStringLiteral("deck.pptx"), zipListingOneEntry(slides, QByteArray(mb, 'a'))}},
         "The words of \"deck.pptx\" cannot be counted: its entries overlap."},
        {"one name twice",
         {{QStringLiteral("twice.docx"), standin::zipArchive({{QStringLiteral("word/document.xml"), "<w:t>one</w:t>"},
                                                              {QStringLiteral("word/document.xml"), "<w:t>two</w:t>"}},
                                                             standin::ZipMethod::deflated)}},
         "The words of \"twice.docx\" cannot be counted: it holds two entries of one name."},
        {"more entries than a document has",
         {{QStringLiteral("many.pptx"), standin::zipArchive(pictures)}},
         "The words of \"many.pptx\" cannot be counted: it holds more than 10000 entries."},
        {"more text than one count reads",
         {{QStringLiteral("huge.docx"), document(17 * mb)}},
         "The words of \"huge.docx\" cannot be counted: the upload's documents hold more than 16 MB of text."},
        {"more text than one count reads, together",
         {{QStringLiteral("first.docx"), document(9 * mb)}, {QStringLiteral("second.docx"), document(9 * mb)}},
         "The words of \"second.docx\" cannot be counted: the upload's documents hold more than 16 MB of text."},
    };
    // Taken once before the loop, so a record left behind by any of the cases shows up in the
    // check after it.
    const auto attachmentsBefore = standin.server().context().records.all("ir.attachment").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResult result =
            client.postMultipart("file/word-count", wordCountForm(c.files), QByteArray::fromStdString(token));
        EXPECT_EQ(result.json()["error"]["data"]["message"], c.error) << result.body.left(300).toStdString();
    }
    EXPECT_EQ(standin.server().context().records.all("ir.attachment").size(), attachmentsBefore);

    // An ordinary document from the same person must still be counted, which shows that the
    // refusals did not leave the server or the session unusable.
    const HttpResult fine = client.postMultipart(
        "file/word-count", wordCountForm({{QStringLiteral("fine.docx"), docxWithParagraphs({QStringLiteral("Still counting")})}}),
        QByteArray::fromStdString(token));
    EXPECT_EQ(fine.json()["data"]["counts"].size(), 1u) << fine.body.toStdString();
}

} // namespace
} // namespace velmora::test
