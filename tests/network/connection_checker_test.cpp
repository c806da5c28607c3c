/*
 * Drives the connection checker against a local server and a reachability source that the tests
 * change by hand. An access test is awaited directly through verifyConnection(), while status()
 * gives a stream whose deliveries a Delivered recorder collects. A change to connected is
 * delivered only after an access test has confirmed it; a change to disconnected needs none.
 * Because a newer change drops a result still pending, the tests wait for one delivery before they
 * make the next change, except where the overtaking is the point.
 */
#include "core/network/connection_checker_impl.h"

#include "async.h"
#include "fakes/fake_network_reachability.h"
#include "log_capture.h"
#include "research_testbed.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

using enum ReachabilityStatus;
using namespace std::chrono_literals;

// Everything one listener's stream delivers, in order.
struct Delivered {
    // The stream is the context of the connection, so deleting it ends the recording while the
    // statuses stay readable. The lambda holds this object's address, so the object must not be
    // copied or moved while the stream lives.
    explicit Delivered(ConnectionStatusStream& stream)
    {
        QObject::connect(&stream, &ConnectionStatusStream::statusDelivered, &stream,
                         [this](ReachabilityStatus status) { statuses.push_back(status); });
    }

    // Waits for at least count statuses, counted from the start and not from the last call. It
    // proves that enough arrived, not that no more will follow.
    bool waitFor(std::size_t count) { return test::waitUntil([&] { return statuses.size() >= count; }); }

    std::vector<ReachabilityStatus> statuses;
};

class ConnectionCheckerTest : public ::testing::Test {
protected:
    test::ResearchTestbed bed;
    std::shared_ptr<test::FakeNetworkReachability> reachability = std::make_shared<test::FakeNetworkReachability>();
    // Declared last, since it is built from the two members above. Two seconds is the time an
    // access test may take before it counts as failed.
    ConnectionCheckerImpl checker{reachability, bed.service, 2s};
};

TEST_F(ConnectionCheckerTest, TheAccessTestAsksTheServerItselfAndFollowsItGoingAndComing)
{
    // Capturing starts before the failure, so the line written by the refused access test is
    // caught.
    test::LogCapture log;
    EXPECT_TRUE(test::await(checker.verifyConnection())) << "any answer of the server counts, a 404 too";

    bed.standin.stop();
    EXPECT_FALSE(test::await(checker.verifyConnection()));
    EXPECT_TRUE(log.contains(QStringLiteral("❌ [ConnectionChecker] Error verifying connection: Connection refused")))
        << log.lines().join('\n').toStdString();

    bed.standin.start();
    EXPECT_TRUE(test::await(checker.verifyConnection()));
}

// Counts the requests as well as reading their paths: following the redirect would add a second
// entry or fail the access test.
TEST_F(ConnectionCheckerTest, TheAccessTestGoesToTheServersBaseAddressOnly)
{
    std::vector<QString> paths;
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Get, QStringLiteral("/"),
                                          [&paths](const QHttpServerRequest& request) {
                                              paths.push_back(request.url().path());
                                              return standin::HttpReply::plain(303, "See Other");
                                          });
    EXPECT_TRUE(test::await(checker.verifyConnection())) << "a redirect is an answer; it is not followed";
    EXPECT_EQ(paths, std::vector<QString>{QStringLiteral("/")});
}

TEST_F(ConnectionCheckerTest, AServerThatNeverAnswersFailsTheTestWhenTheTimeIsUp)
{
    QTcpServer silent; // accepts the connection and says nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Points the service at the silent server, on whichever free port it was given.
    bed.config->load({{QStringLiteral("RESEARCH_ERP"), QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())}},
                     bed.standin.dataDir());
    // A checker of its own with 200 ms keeps the wait short; the fixture's would take its full two
    // seconds.
    ConnectionCheckerImpl impatient(reachability, bed.service, 200ms);
    EXPECT_FALSE(test::await(impatient.verifyConnection()));
}

TEST_F(ConnectionCheckerTest, AStreamStartsWithTheCurrentStatusAndConfirmsEveryConnectedChange)
{
    auto stream = checker.status();
    Delivered delivered(*stream);
    // The first status comes through the event loop and not from inside status(), otherwise a
    // listener that connects afterwards would miss it.
    EXPECT_TRUE(delivered.statuses.empty()) << "nothing is delivered before the listener could connect";
    ASSERT_TRUE(delivered.waitFor(1));

    reachability->change(Disconnected);
    ASSERT_TRUE(delivered.waitFor(2));

    // The network reports connected while the server is down, so the access test fails and the
    // third status is disconnected.
    bed.standin.stop();
    reachability->change(Connected);
    ASSERT_TRUE(delivered.waitFor(3));

    bed.standin.start();
    // Connected is reported a second time with no disconnected between. It is tested and delivered
    // again, which is how the listener learns that the server is back.
    reachability->change(Connected);
    ASSERT_TRUE(delivered.waitFor(4));

    // Two disconnected statuses stand side by side: a repeated status is delivered, not swallowed.
    EXPECT_EQ(delivered.statuses, (std::vector{Connected, Disconnected, Disconnected, Connected}))
        << "a connected change whose access test fails is delivered as disconnected";
}

// A "connected" whose access test is slow, overtaken by a "disconnected": the older result is dropped,
// so the listener ends with the newer status.
TEST_F(ConnectionCheckerTest, AStatusOvertakenByANewerChangeIsDropped)
{
    QTcpServer slow; // holds every access test until the test lets it answer
    // The sockets belong to the server that accepted them and are deleted with it.
    std::vector<QTcpSocket*> waiting;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost));
    QObject::connect(&slow, &QTcpServer::newConnection, &slow, [&] { waiting.push_back(slow.nextPendingConnection()); });
    bed.config->load({{QStringLiteral("RESEARCH_ERP"), QStringLiteral("http://127.0.0.1:%1").arg(slow.serverPort())}},
                     bed.standin.dataDir());
    // Starting out disconnected gives a first status that needs no access test; a connected start
    // would hang on the slow server.
    reachability->change(Disconnected);
    auto stream = checker.status();
    Delivered delivered(*stream);
    ASSERT_TRUE(delivered.waitFor(1));

    reachability->change(Connected);
    // Once a connection is waiting, the access test is known to be under way, so the next change
    // really overtakes it.
    ASSERT_TRUE(test::waitUntil([&] { return !waiting.empty(); }));
    reachability->change(Disconnected);
    ASSERT_TRUE(delivered.waitFor(2));
    // The overtaken access test answers now: its "connected" must not follow the newer status. Its
    // answer takes a few milliseconds to reach the stream; a second is ample time to see it land.
    waiting.front()->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    waiting.front()->disconnectFromHost();
    // The result is ignored on purpose: this wait is expected to run out its second, and ends
    // early only if a third status arrives.
    test::waitUntil([&] { return delivered.statuses.size() > 2; }, 1s);
    EXPECT_EQ(delivered.statuses, (std::vector{Disconnected, Disconnected}))
        << "the overtaken connected result was never delivered";
}

TEST_F(ConnectionCheckerTest, ADisconnectedStatusIsDeliveredWithoutAskingTheServer)
{
    // Counts requests to the base address, the one the access test asks for. The count must still
    // be 0 once the first status has arrived.
    int accessTests = 0;
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Get, QStringLiteral("/"),
                                          [&accessTests](const QHttpServerRequest&) {
                                              ++accessTests;
                                              return standin::HttpReply::plain(404, "Not Found");
                                          });
    reachability->change(Disconnected);
    auto stream = checker.status();
    Delivered delivered(*stream);
    ASSERT_TRUE(delivered.waitFor(1));
    EXPECT_EQ(delivered.statuses, std::vector{Disconnected});
    EXPECT_EQ(accessTests, 0);
}

// Two streams from one checker are independent: each gets its own first status, and deleting one
// leaves the other working.
TEST_F(ConnectionCheckerTest, EachListenerHasItsOwnPassAndDeletingAStreamEndsIt)
{
    auto first = checker.status();
    auto second = checker.status();
    Delivered firstDelivered(*first);
    Delivered secondDelivered(*second);
    ASSERT_TRUE(firstDelivered.waitFor(1));
    ASSERT_TRUE(secondDelivered.waitFor(1));
    EXPECT_EQ(reachability->listeners(), 2);

    // A change whose access test is still running when its listener leaves is never delivered to it.
    reachability->change(Connected);
    // Deleted before the event loop runs again, so the access test begun by the change above
    // cannot have finished.
    first.reset();
    EXPECT_EQ(reachability->listeners(), 1);
    ASSERT_TRUE(secondDelivered.waitFor(2));
    // Lets anything still queued for the deleted stream run, so that a late delivery would show up
    // in the last check.
    QCoreApplication::processEvents();

    second.reset();
    EXPECT_EQ(reachability->listeners(), 0);
    EXPECT_EQ(firstDelivered.statuses, std::vector{Connected});
}

} // namespace
} // namespace velmora
