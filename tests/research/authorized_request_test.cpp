// The bearer token goes to the server's origin only: requests for other addresses are refused, and a
// redirect to another origin (here another loopback port) never carries it.

#include "core/services/research/research_service.h"

#include "async.h"
#include "failures.h"
#include "research_testbed.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::failureOf;

// A plain HTTP server on another loopback port that keeps the head of every request it receives.
class OtherOrigin {
public:
    OtherOrigin()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Whatever arrives is appended as raw bytes, without parsing, so a token would
                // show up here in whichever header it travelled. The fixed answer lets a client
                // that does follow the redirect finish normally instead of hanging.
                heads += socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                socket->disconnectFromHost();
            });
        });
    }

    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }

    QTcpServer server;
    QByteArray heads;
};

class AuthorizedRequestTest : public ::testing::Test {
protected:
    // The token has to be in storage before a request is built, because authorizedRequest takes no
    // token argument and the tests expect this value in its header.
    void SetUp() override { test::await(bed.storage->saveToken(Secret(QStringLiteral("token-1")))); }

    QString onTheServer(const QString& path) const { return bed.standin.baseUrl().toString() + path; }

    test::ResearchTestbed bed;
};

TEST_F(AuthorizedRequestTest, OnlyTheServersOriginGetsTheToken)
{
    const QNetworkRequest own = test::await(bed.service->authorizedRequest(QUrl(onTheServer("/api/content/ir.attachment/7/datas"))));
    EXPECT_EQ(own.rawHeader("Authorization"), "Bearer token-1");
    EXPECT_EQ(own.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(), QNetworkRequest::SameOriginRedirectPolicy);

    const quint16 port = bed.standin.baseUrl().port();
    const OtherOrigin other;
    for (const QString& elsewhere : {other.url(QStringLiteral("/api/content/x")),
                                     QStringLiteral("https://127.0.0.1:%1/api/content/x").arg(port),
                                     QStringLiteral("http://localhost:%1/api/content/x").arg(port),
                                     QStringLiteral("http://127.0.0.1:%1@images.example.com/x").arg(port),
                                     QStringLiteral("https://images.example.com/cat.png"), QStringLiteral("not an address")}) {
        const Failure refused = failureOf(bed.service->authorizedRequest(QUrl(elsewhere)));
        // The kind is checked along with the message, which must not quote the token, since
        // failure texts can end up on the screen.
        EXPECT_EQ(refused.kind, FailureKind::Unexpected) << elsewhere.toStdString();
        EXPECT_FALSE(refused.message.contains("token-1")) << elsewhere.toStdString();
    }
}

TEST_F(AuthorizedRequestTest, ARedirectToAnotherOriginNeverCarriesTheToken)
{
    OtherOrigin other;
    const QByteArray elsewhere = other.url(QStringLiteral("/stolen")).toUtf8();
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Get, QStringLiteral("/api/content/moved"),
                                          [elsewhere](const QHttpServerRequest&) {
                                              standin::HttpReply reply = standin::HttpReply::plain(302, "moved");
                                              reply.headers.emplace_back("Location", elsewhere);
                                              return reply;
                                          });
    const QNetworkRequest request = test::await(bed.service->authorizedRequest(QUrl(onTheServer("/api/content/moved"))));
    // The caller owns the reply that QNetworkAccessManager::get returns, hence the unique_ptr.
    std::unique_ptr<QNetworkReply> reply(bed.service->network().get(request));
    // The coroutine reaches its captures through the lambda object, so the lambda is a named local
    // that outlives the await below. A temporary would be gone while the coroutine is still
    // suspended.
    const auto finished = [&]() -> QCoro::Task<> { co_await reply.get(); };
    test::await(finished());

    EXPECT_NE(reply->error(), QNetworkReply::NoError) << "the redirect is not followed";
    EXPECT_FALSE(other.heads.contains("token-1")) << other.heads.toStdString();
    // Header names are case-insensitive in HTTP, so the text is lowered first. This also catches
    // an Authorization header whose value is not the token.
    EXPECT_FALSE(other.heads.toLower().contains("authorization")) << other.heads.toStdString();
}

} // namespace
} // namespace velmora
