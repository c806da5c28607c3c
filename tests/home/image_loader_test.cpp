// The image loader: the session's token goes with a picture of the server only, never to another
// host; a second request is answered from memory or from the owner-only disk cache; a broken picture
// is none and is never kept.

#include "core/services/images/image_loader.h"
#include "core/utils/server_addresses.h"

#include "accounts/demo_accounts.h"
#include "records/record_store.h"

#include "async.h"
#include "research_testbed.h"
#include "test_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora {
namespace {

// A plain HTTP server on another loopback port (another origin) that serves one picture and keeps
// the head of every request it receives.
class OtherHost {
public:
    // The body is taken by value and moved into the member, so each host owns the bytes that it
    // answers with.
    explicit OtherHost(QByteArray body) : body_(std::move(body))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                heads += socket->readAll();
                ++requests;
                // Content-Length carries the exact body size, so the client can tell a complete
                // picture from one cut off by the close that follows.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                // Qt closes the socket only after the pending bytes are written, so calling this
                // right after write() does not cut the reply.
                socket->disconnectFromHost();
            });
        });
    }

    QString url(const QString& path) const
    {
        // The port fills %1 first and the path then fills %2, so the path has to bring its own
        // leading slash.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    // Grows across requests and is never cleared, so one search covers everything this host was
    // ever sent.
    QByteArray heads;
    int requests = 0;

private:
    QTcpServer server_;
    QByteArray body_;
};

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signInDemoUser(); }

    // Serves `body` under "/pictures/<name>" of the stand-in and records the requests' headers.
    std::shared_ptr<std::vector<QByteArray>> servePicture(const QString& name, QByteArray body, int status = 200)
    {
        // The route handler outlives this call, so it and the test share one vector through the
        // pointer. Its size is also the number of requests the picture received.
        auto authorizations = std::make_shared<std::vector<QByteArray>>();
        bed.standin.server().routes().addHttp(
            QHttpServerRequest::Method::Get, QStringLiteral("/pictures/") + name,
            [authorizations, body, status](const QHttpServerRequest& request) {
                // A request without the header adds an empty entry, so the size counts it as well.
                authorizations->push_back(request.value("Authorization"));
                standin::HttpReply reply = standin::HttpReply::plain(status, body);
                // Even bodies that are no picture are labelled as PNG, so the tests of broken
                // pictures depend on the bytes and the status, not on the content type.
                reply.contentType = "image/png";
                return reply;
            });
        return authorizations;
    }

    QString onTheServer(const QString& name) const
    {
        return bed.standin.baseUrl().toString() + QStringLiteral("/pictures/") + name;
    }

    std::shared_ptr<ImageLoader> loader() const
    {
        // Each call returns a new loader with nothing in memory, over the same "images" subfolder.
        // Nothing here creates that subfolder, so the permissions checked later are not set by the
        // fixture.
        return std::make_shared<ImageLoader>(
            ImageLoader::Dependencies{.research = bed.service, .cacheFolder = QDir(cache.path()).filePath("images")});
    }

    test::ResearchTestbed bed;
    // Each test gets its own fixture and so starts with an empty folder, which is deleted with the
    // fixture.
    QTemporaryDir cache;
};

TEST_F(ImageLoaderTest, OnlyTheServersPicturesGetTheToken)
{
    // The two hosts serve different colours, so the pixel checks also prove which host answered.
    const auto server = servePicture(QStringLiteral("own.png"), test::pngBytes(Qt::blue));
    OtherHost other(test::pngBytes(Qt::green));
    const auto images = loader();

    const auto own = test::await(images->load(ImageSource::network(onTheServer("own.png"))));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->pixelColor(0, 0), QColor(Qt::blue));
    ASSERT_EQ(server->size(), 1u);
    EXPECT_TRUE(server->front().startsWith("Bearer ")) << "the server's own picture is asked for with the session";

    const auto foreign = test::await(images->load(ImageSource::network(other.url("/cat.png"))));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(other.requests, 1);
    // Header names ignore case, so the heads are lowered before the search.
    EXPECT_FALSE(other.heads.toLower().contains("authorization")) << other.heads.toStdString();
    // "Bearer " is 7 characters long, so mid(7) leaves the bare token. Searching for that also
    // catches it in a query string or under another header name.
    EXPECT_FALSE(other.heads.contains(server->front().mid(7))) << "no trace of the token elsewhere";
}

TEST_F(ImageLoaderTest, TheDemoPersonsAvatarComesFromTheContentRoute)
{
    // Zero stands for "no such record" and is ruled out after the loop, before an address is built
    // from the id.
    qint64 userId = 0;
    for (const standin::Json& user : bed.standin.server().records().all("res.users")) {
        // A record without a login falls back to an empty string instead of stopping the search.
        if (user.value("login", std::string()) == standin::verifiedDemoAccount().email) {
            userId = user["id"].get<qint64>();
        }
    }
    ASSERT_NE(userId, 0);
    const auto images = loader();
    const auto avatar = test::await(
        images->load(ImageSource::network(helpers::getFileUrl(bed.standin.baseUrl().toString(), userId, "1"))));
    ASSERT_TRUE(avatar);
    // Only the width is checked, because this test does not choose the avatar's colours.
    EXPECT_GT(avatar->width(), 0);
}

TEST_F(ImageLoaderTest, ASecondRequestIsAnsweredFromMemoryThenFromTheOwnerOnlyDiskCache)
{
    const auto server = servePicture(QStringLiteral("kept.png"), test::pngBytes(Qt::magenta));
    // The second argument is part of the cache key: the end of this test changes nothing else and
    // gets a new request.
    const ImageSource source = ImageSource::network(onTheServer("kept.png"), QStringLiteral("2026-01-02 10:00:00"));
    const auto first = loader();
    ASSERT_TRUE(test::await(first->load(source)));
    ASSERT_TRUE(first->cached(source)) << "held in memory at once";
    ASSERT_TRUE(test::await(first->load(source)));
    // Two loads, one request: the second load did not reach the server.
    EXPECT_EQ(server->size(), 1u);

    const auto afterRestart = loader();
    // The new loader has nothing in memory, so the load that follows can avoid the server only
    // through the disk copy.
    EXPECT_FALSE(afterRestart->cached(source));
    const auto fromDisk = test::await(afterRestart->load(source));
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->pixelColor(3, 3), QColor(Qt::magenta));
    EXPECT_EQ(server->size(), 1u) << "the disk copy answered";

    namespace fs = std::filesystem;
    // The comparison is for equality, so a single group or other bit on the folder fails it, as it
    // does for the file's read and write bits below.
    EXPECT_EQ(fs::status(afterRestart->cacheFolder().toStdString()).permissions(), fs::perms::owner_all);
    const QFileInfoList copies = QDir(afterRestart->cacheFolder()).entryInfoList(QDir::Files);
    // Two loaders and three loads of one source leave one file, so answering from disk writes no
    // second copy.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(fs::status(copies.front().filePath().toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(copies.front().fileName().contains("kept")) << "named by a digest, never by the address";

    // Same address, other key: the copy stored under the first key must not answer, and the count
    // goes from 1 to 2.
    const ImageSource changed = ImageSource::network(onTheServer("kept.png"), QStringLiteral("2026-02-01 08:00:00"));
    ASSERT_TRUE(test::await(afterRestart->load(changed)));
    EXPECT_EQ(server->size(), 2u) << "a new cache key asks again";
}

TEST_F(ImageLoaderTest, ABrokenPictureIsNoneAndIsNotKept)
{
    QByteArray truncated = test::pngBytes(Qt::red);
    // Half of the bytes still begin with a valid PNG signature, so the fault shows only once the
    // decoder reads further.
    truncated.truncate(truncated.size() / 2);
    struct Row {
        const char* name;
        QByteArray body;
        int status;
    };
    // Each row breaks one thing. "missing.png" has a good picture, so only its 404 can refuse it.
    // "huge.png" is a valid picture of just 9000 × 2 = 18,000 pixels, so it is the long side that
    // is refused, not the amount of data.
    const Row rows[] = {
        {"text.png", "this is no picture", 200},
        {"truncated.png", truncated, 200},
        {"empty.png", QByteArray(), 200},
        {"missing.png", test::pngBytes(Qt::red), 404},
        {"huge.png", test::pngBytes(Qt::red, {9000, 2}), 200},
    };
    const auto images = loader();
    for (const Row& row : rows) {
        // The returned list is not needed here; the route handler keeps its own share of it alive.
        servePicture(QString::fromLatin1(row.name), row.body, row.status);
        EXPECT_FALSE(test::await(images->load(ImageSource::network(onTheServer(QString::fromLatin1(row.name))))))
            << row.name;
    }
    // These never yield a reply: a scheme that is not HTTP, a text without a scheme, and a port
    // where nothing is expected to listen.
    for (const QString& address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("not an address"),
                                   QStringLiteral("http://127.0.0.1:1/refused.png")}) {
        EXPECT_FALSE(test::await(images->load(ImageSource::network(address)))) << address.toStdString();
    }
    // Checked once after all eight failures. A folder that was never created lists as empty too,
    // so the check does not require it to exist.
    EXPECT_TRUE(QDir(images->cacheFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageLoaderTest, APictureOfTheDownloadLimitLoadsAndOneByteMoreDoesNot)
{
    const QByteArray picture = test::pngBytes(Qt::red);
    // Trailing bytes after the picture's end: the decoder ignores them, the limit counts them.
    const qint64 limit = picture.size() + 64;
    // If the picture had 100 bytes, the limit would be 164: this body has exactly 164 bytes and
    // the next one 165.
    servePicture(QStringLiteral("at-limit.png"), picture + QByteArray(64, '\0'));
    servePicture(QStringLiteral("over-limit.png"), picture + QByteArray(65, '\0'));
    // Built by hand because loader() leaves the download limit at its default.
    const auto images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{
        .research = bed.service, .cacheFolder = QDir(cache.path()).filePath("images"), .maxDownloadBytes = limit});

    const auto atLimit = test::await(images->load(ImageSource::network(onTheServer(QStringLiteral("at-limit.png")))));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(test::await(images->load(ImageSource::network(onTheServer(QStringLiteral("over-limit.png"))))));
}

TEST_F(ImageLoaderTest, ADamagedDiskCopyIsFetchedAgain)
{
    const auto server = servePicture(QStringLiteral("again.png"), test::pngBytes(Qt::cyan));
    const ImageSource source = ImageSource::network(onTheServer("again.png"));
    // Every loader() call in this test makes a new loader, so memory can never answer and only the
    // folder links the steps. The temporary lives until the whole statement ends, so it outlasts
    // the await.
    ASSERT_TRUE(test::await(loader()->load(source)));
    const QFileInfoList copies = QDir(loader()->cacheFolder()).entryInfoList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile damaged(copies.front().filePath());
    // The file keeps its name and only its content changes, so the next loader still finds a copy
    // under the same key.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("garbage");
    // Closing flushes the bytes, so the next load reads the damaged content.
    damaged.close();

    const auto again = test::await(loader()->load(source));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixelColor(1, 1), QColor(Qt::cyan));
    // One request for the first load and one to replace the damaged copy.
    EXPECT_EQ(server->size(), 2u);
}

TEST_F(ImageLoaderTest, MemoryAndFilePicturesLoadWithoutTheNetwork)
{
    // Without the service there is no way to the network, so the pictures below can come only from
    // memory or from a file.
    const auto images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = nullptr, .cacheFolder = cache.path()});
    const auto memory = test::await(images->load(ImageSource::memory(test::pngBytes(Qt::yellow))));
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->pixelColor(0, 0), QColor(Qt::yellow));

    const QString path = QDir(cache.path()).filePath("local.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::pngBytes(Qt::darkGreen));
    file.close();
    const auto local = test::await(images->load(ImageSource::file(path)));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->pixelColor(0, 0), QColor(Qt::darkGreen));
    // A file that does not exist gives no picture, just like a failed download.
    EXPECT_FALSE(test::await(images->load(ImageSource::file(QDir(cache.path()).filePath("none.png")))));
    EXPECT_FALSE(test::await(images->load(ImageSource::network(onTheServer("x.png"))))) << "no network without the service";
}

// A large picture asked for at a small size comes decoded to cover exactly that size, its overflow
// cut evenly from both sides; a memory picture named by its record is known by the name.
TEST_F(ImageLoaderTest, APictureAskedToCoverASizeComesAtThatSizeCutEvenly)
{
    const auto images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = nullptr, .cacheFolder = cache.path()});
    // 1920 × 1080: red on the left and right quarters, blue in the middle half.
    QImage wide(1920, 1080, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The temporary painter is destroyed at the end of this statement, so the painting is finished
    // before the image is saved.
    QPainter(&wide).fillRect(QRect(480, 0, 960, 1080), Qt::blue);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which therefore has to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");

    struct Case {
        QSize covering;
        QColor edge;
    };
    // A 16:9 box keeps the red edges; a tall box cuts the sides off into the blue.
    for (const Case& c : {Case{{160, 90}, Qt::red}, Case{{60, 100}, Qt::blue}}) {
        // Both rounds use the same name, so if the size were not part of the identity, the second
        // could be answered with the first one's picture.
        const auto image = test::await(images->load(ImageSource::memory(bytes, QStringLiteral("course:1")).coveringSize(c.covering)));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), c.covering);
        // For 160 × 90 the scale is 1/12, so blue starts at column 480 / 12 = 40 and column 2 is
        // red. For 60 × 100 the picture scales to about 178 wide and loses about 59 on each side;
        // blue starts at about 44, so column 2 is already blue.
        EXPECT_EQ(image->pixelColor(2, c.covering.height() / 2), c.edge) << c.covering.width();
        EXPECT_EQ(image->pixelColor(c.covering.width() / 2, c.covering.height() / 2), QColor(Qt::blue));
    }
    EXPECT_NE(ImageSource::memory(bytes, QStringLiteral("course:1")).identity(),
              ImageSource::memory(bytes, QStringLiteral("course:1")).coveringSize({100, 100}).identity())
        << "each size is kept apart";
    // The bytes are equal and only the names differ, so the name takes part in the identity.
    EXPECT_NE(ImageSource::memory(bytes, QStringLiteral("course:1")).identity(),
              ImageSource::memory(bytes, QStringLiteral("course:2")).identity());
}

} // namespace
} // namespace velmora
