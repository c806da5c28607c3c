/*
 * Checks that the fixture's server listens on the loopback address and really answers requests.
 */
#include "async.h"
#include "standin_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(StandinFixture, ListensOnALoopbackPort)
{
    StandinFixture standin;
    EXPECT_EQ(standin.baseUrl().host(), QStringLiteral("127.0.0.1"));
    QNetworkAccessManager network;
    // Nothing is served at this path, so a 404 proves that a server replied, where a failed
    // connection would carry no status.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(standin.baseUrl().resolved(QUrl("/nowhere")))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

} // namespace
} // namespace velmora::test
