// A sync service's hold on the bus over the stand-in: started once however often it is asked, and a
// notice that cannot be read is told and skipped while the rest of its frame still counts.

#include "core/common/cubits/bus_listening.h"

#include "async.h"
#include "bus_testbed.h"

#include "bus/bus_hub.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Every test begins with a signed-in partner and a socket already connected, so a pushed frame has
// one connection to reach.
class BusListeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        partner = bed.signIn();
        socket = bed.makeCubit();
        await(socket->connect());
        ASSERT_TRUE(socket->stateAs<AppSocketConnected>());
    }

    void push(const std::vector<standin::BusMessage>& frame)
    {
        // The 1 is the number of connections that got the frame. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        ASSERT_EQ(bed.standin.pushNotifications(partner, frame), 1);
    }

    BusTestbed bed;
    qint64 partner = 0;
    std::unique_ptr<AppSocketCubit> socket;
    QObject service;
    // Declared last, so it is destroyed first, while the socket and the service it was started
    // with still exist.
    BusListening listening;
};

TEST_F(BusListeningTest, OnlyTheFirstStartListens)
{
    int notices = 0;
    EXPECT_TRUE(listening.start(*socket, &service, [&](const Json&) { ++notices; }));
    // Adds 100 instead of 1, so a call to this refused callback shows in the total: the two pushes
    // below would give 202, not 2.
    EXPECT_FALSE(listening.start(*socket, &service, [&](const Json&) { notices += 100; }));

    push({{"project.project/write", {{"id", 4}}}});
    push({{"project.project/write", {{"id", 5}}}});
    // Waits for at least 2, so that a total that overshoots ends the wait and is reported by the
    // exact check below.
    ASSERT_TRUE(waitUntil([&] { return notices >= 2; }));
    EXPECT_EQ(notices, 2) << "each notice reaches the service once";
}

TEST_F(BusListeningTest, AMessageThatCannotBeReadIsToldAndTheRestOfItsFrameStillCounts)
{
    QStringList warnings;
    std::vector<std::pair<QString, Json>> messages;
    EXPECT_TRUE(listening.startForMessages(
        *socket, &service, [&](const QString& line) { warnings << line; },
        [&](const QString& type, const Json& payload) { messages.emplace_back(type, payload); }));
    // Same callbacks as the first start: a second listener would double both lists, which the size
    // checks of 1 below would catch.
    EXPECT_FALSE(listening.startForMessages(
        *socket, &service, [&](const QString& line) { warnings << line; },
        [&](const QString& type, const Json& payload) { messages.emplace_back(type, payload); }));

    // The unreadable message, whose payload is a bare number, goes first: the second one arriving
    // shows that the failure did not end the frame.
    push({{"project.project/write", Json(5)}, {"project.project/unlink", {{"ids", {4}}}}});
    ASSERT_TRUE(waitUntil([&] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "project.project/unlink");
    EXPECT_EQ(messages[0].second, (Json{{"ids", {4}}}));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("🔥 [Exception] Error processing socket message: ")) << warnings[0].toStdString();
}

} // namespace
} // namespace velmora::test
