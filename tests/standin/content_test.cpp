/*
 * Fetches binary fields of records over HTTP and checks who gets them, with which status and
 * headers, and that the bytes are the right kind of file. Before each test the fixture signs in
 * two accounts and creates one text attachment linked to the first account's partner; address()
 * builds the paths that lead to it. A test then passes a session token, or none, with a path and
 * reads the status, headers and body that come back. The order, template and avatar tests use
 * records the server already holds and build their paths from ids looked up at run time.
 */
#include "auth_test_support.h"
#include "files/zip_entries.h"
#include "records/record_store.h"

#include <QImage>

#include <algorithm>
#include <set>

namespace velmora::test {
namespace {

class Content : public AuthTest {
protected:
    void SetUp() override
    {
        // amara must be signed in first, because the attachment's res_id is read from that
        // payload.
        amara = signInDemo();
        louis = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
        // The record is tied to amara through res_model and res_id, while louis has no link to it.
        // file_size is the 11 bytes of hello world, and datas holds them in base64, so a download
        // has to decode them. The access_token is written out again in the access test, and the
        // two must stay equal.
        attachmentId = standin.server().context().records.create(
            "ir.attachment", {{"name", "Field notes.txt"},
                              {"mimetype", "text/plain"},
                              {"file_size", 11},
                              {"res_model", "res.partner"},
                              {"res_id", payloadOf(amara)["partner"]["id"]},
                              {"access_token", "share-me-0123456789"},
                              {"datas", QByteArray("hello world").toBase64().toStdString()}});
    }

    // The query must bring its own question mark, since it is appended as it stands. With id 7,
    // field datas and query ?download=true the result is
    // /api/content/ir.attachment/7/datas?download=true.
    QString address(const QString& field, const QString& query = {}) const
    {
        return QStringLiteral("/api/content/ir.attachment/%1/%2%3").arg(attachmentId).arg(field, query);
    }

    std::string amara;
    std::string louis;
    std::int64_t attachmentId = 0;
};

TEST_F(Content, TheOwnerDownloadsTheFile)
{
    const HttpResult result = client.get(address(QStringLiteral("datas"), QStringLiteral("?download=true")),
                                         QByteArray::fromStdString(amara));
    ASSERT_EQ(result.status, 200);
    EXPECT_EQ(result.body, QByteArray("hello world"));
    EXPECT_TRUE(result.contentType.startsWith("text/plain"));
    EXPECT_EQ(result.contentDisposition, QByteArray("attachment; filename*=UTF-8''Field%20notes.txt"));

    const HttpResult inlined = client.get(address(QStringLiteral("datas")), QByteArray::fromStdString(amara));
    EXPECT_TRUE(inlined.contentDisposition.startsWith("inline"));
}

TEST_F(Content, AccessFollowsTheRecordOrItsAccessToken)
{
    struct Case {
        const char* what;
        QString address;
        std::string token;
        int status;
    };
    // An empty token stands for a caller without a session. A signed-in caller without access gets
    // 404, the same as for a missing record or an unknown model, so the status does not reveal
    // that the file exists. Of these cases only the one with neither session nor access token gets
    // 401; a wrong access token gives 404 even without a session. The access_token field is
    // refused to the owner too, so the route does not hand out the token as content.
    const std::vector<Case> cases = {
        {"another user's file", address(QStringLiteral("datas")), louis, 404},
        {"no credentials", address(QStringLiteral("datas")), "", 401},
        {"the access token", address(QStringLiteral("datas"), QStringLiteral("?access_token=share-me-0123456789")), "",
         200},
        {"another user with the access token",
         address(QStringLiteral("datas"), QStringLiteral("?access_token=share-me-0123456789")), louis, 200},
        {"a wrong access token", address(QStringLiteral("datas"), QStringLiteral("?access_token=share-me-x")), "", 404},
        {"a field that is not a file", address(QStringLiteral("access_token")), amara, 404},
        {"a missing record", QStringLiteral("/api/content/ir.attachment/999999/datas"), amara, 404},
        {"an unknown model", QStringLiteral("/api/content/res.secret/1/datas"), amara, 404},
        {"a malformed address", QStringLiteral("/api/content/ir.attachment/datas"), amara, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(client.get(c.address, QByteArray::fromStdString(c.token)).status, c.status);
    }
}

TEST_F(Content, AUniqueAddressMayBeKept)
{
    const QByteArray token = QByteArray::fromStdString(amara);
    // immutable tells a cache not to ask again while its copy is fresh; no-cache lets it keep a
    // copy but makes it ask before each use.
    EXPECT_TRUE(client.get(address(QStringLiteral("datas"), QStringLiteral("?unique=abc123")), token)
                    .cacheControl.contains("immutable"));
    EXPECT_TRUE(client.get(address(QStringLiteral("datas")), token).cacheControl.contains("no-cache"));
}

TEST_F(Content, TheDemoDocumentsFollowTheirRecordsRules)
{
    auto& records = standin.server().context().records;
    const Json amaraPartner = payloadOf(amara)["partner"]["id"];
    const auto orders = records.all("sale.order");
    // Only an order with a stored preview will do: is_string() passes over orders whose
    // preview_datas holds no file.
    const auto order = std::find_if(orders.begin(), orders.end(), [&](const Json& record) {
        return record["partner_id"] == amaraPartner && record["preview_datas"].is_string();
    });
    ASSERT_NE(order, orders.end());
    const QString preview = QStringLiteral("/api/content/sale.order/%1/preview_datas").arg((*order)["id"].get<int>());
    const HttpResult own = client.get(preview, QByteArray::fromStdString(amara));
    EXPECT_EQ(own.status, 200);
    EXPECT_TRUE(own.body.startsWith("%PDF-"));
    EXPECT_EQ(own.contentType, QByteArray("application/pdf"));
    EXPECT_EQ(client.get(preview, QByteArray::fromStdString(louis)).status, 404);

    const Json templateRecord = records.all("research.template").front();
    const QString document = QStringLiteral("/api/content/research.template/%1/document_binary_content?download=true")
                                 .arg(templateRecord["id"].get<int>());
    EXPECT_EQ(client.get(document, QByteArray::fromStdString(louis)).status, 200) << "library documents are for everyone";
}

// A template downloads as a file of its document type, named for it; its preview is a PDF whatever
// the type.
TEST_F(Content, ATemplateDownloadsAsAFileOfItsOwnType)
{
    const struct {
        const char* type;
        QByteArray contentType;
        const char* suffix;
        QString part; // an entry the office document holds; empty for a PDF
    } kinds[] = {
        {"word", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", ".docx", QStringLiteral("word/document.xml")},
        {"powerpoint", "application/vnd.openxmlformats-officedocument.presentationml.presentation", ".pptx",
         QStringLiteral("ppt/slides/slide1.xml")},
        {"pdf", "application/pdf", ".pdf", QString()},
    };
    const QByteArray token = QByteArray::fromStdString(amara);
    // Types met in the loop. Templates without a file are skipped, so comparing this set with the
    // three expected types at the end catches a loop that checked too little.
    std::set<std::string> seen;
    for (const Json& record : standin.server().records().all("research.template")) {
        if (!record.at("document_binary_content").is_string()) {
            continue;
        }
        const std::string type = record.at("document_type").get<std::string>();
        SCOPED_TRACE(record.at("name").dump() + " " + type);
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return type == k.type; });
        // Stops the test before kind is dereferenced when a record has a type the table does not
        // list.
        ASSERT_NE(kind, std::end(kinds));
        seen.insert(type);
        const QString base = QStringLiteral("/api/content/research.template/%1/").arg(record.at("id").get<qint64>());
        const HttpResult document = client.get(base + QStringLiteral("document_binary_content?download=true"), token);
        ASSERT_EQ(document.status, 200);
        EXPECT_EQ(document.contentType, kind->contentType);
        EXPECT_TRUE(document.contentDisposition.startsWith("attachment;"));
        EXPECT_TRUE(document.contentDisposition.endsWith(kind->suffix)) << document.contentDisposition.toStdString();
        if (kind->part.isEmpty()) {
            EXPECT_TRUE(document.body.startsWith("%PDF-"));
        } else {
            // An office document is a zip archive, so it is opened and each entry read: a damaged
            // entry shows here even when the status and content type are right.
            const auto archive = standin::ZipEntries::open(document.body);
            ASSERT_TRUE(archive);
            QStringList names;
            for (const auto& entry : archive->entries()) {
                names << entry.name;
                EXPECT_TRUE(archive->read(entry)) << entry.name.toStdString();
            }
            EXPECT_TRUE(names.contains(QStringLiteral("[Content_Types].xml")));
            EXPECT_TRUE(names.contains(kind->part)) << names.join(QLatin1Char(' ')).toStdString();
        }
        const HttpResult preview = client.get(base + QStringLiteral("preview_doc_binary_content"), token);
        ASSERT_EQ(preview.status, 200);
        EXPECT_EQ(preview.contentType, QByteArray("application/pdf"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"word", "powerpoint", "pdf"})) << "the demo has templates of every type";
}

TEST_F(Content, PeoplesPicturesAreForSignedInCallers)
{
    // The path takes the user's uid, not the partner id used for the attachment. amara asks for
    // louis's picture, so a rule that served owners only would fail here; without a token the same
    // path gives 401.
    const Json uid = payloadOf(louis)["uid"];
    const QString avatar = QStringLiteral("/api/content/res.users/%1/avatar_128?unique=1").arg(uid.get<int>());
    const HttpResult result = client.get(avatar, QByteArray::fromStdString(amara));
    ASSERT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, QByteArray("image/png"));
    EXPECT_FALSE(QImage::fromData(result.body).isNull());
    EXPECT_EQ(client.get(avatar).status, 401);
}

} // namespace
} // namespace velmora::test
