#include "async.h"
#include "bus_testbed.h"
#include "client_frames.h"
#include "message_store.h"
#include "fakes/recording_desktop_notifications.h"
#include "socket_states.h"

#include "bus/bus_hub.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Must differ from the id signIn() returns, since messages written by the signed-in partner are
// not announced.
constexpr qint64 kOtherAuthor = 77;

// A new-message notification of a channel, with its message store.
standin::BusMessage channelMessage(qint64 channelId, const std::vector<Json>& messages)
{
    // The channel id stands beside the store, which sits under "data". The plain user
    // notifications further down carry the store itself as their payload and so have no channel
    // id.
    return {"discuss.channel/new_message",
            Json{{"id", channelId}, {"data", messageStore(messages, {{kOtherAuthor, QStringLiteral("Ada Lovelace")}})}}};
}

class AppSocketCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.notificationServer.isRegistered()) << "run inside a private D-Bus session (with-session-bus)";
        partner = bed.signIn();
        cubit = bed.makeCubit();
        // Attached before the first connect, so "Connecting" is the first kind it records; the
        // initial state the cubit already holds is not among them.
        log = std::make_unique<SocketStates>(*cubit);
    }

    standin::BusHub& hub() { return bed.standin.server().bus(); }

    // A failed ASSERT in this helper or in pushAndWait() ends only the helper. The test body goes
    // on, so later failures may just follow from the first one.
    void connectNow()
    {
        await(cubit->connect());
        ASSERT_TRUE(cubit->stateAs<AppSocketConnected>());
    }

    // Pushes the notifications as one frame and waits for the state it gives.
    void pushAndWait(const std::vector<standin::BusMessage>& messages)
    {
        // Counted before the push, so that states from earlier frames cannot satisfy the wait.
        // However many notifications the call carries, they travel in one frame and add one state:
        // with two so far, the wait is for the third.
        const int before = log->count(QStringLiteral("NewMessage"));
        ASSERT_EQ(bed.standin.pushNotifications(partner, messages), 1);
        ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage"), before + 1));
    }

    // Waits until the notification server has shown `count` notifications, then a little longer, so a
    // notification that should not come has had its chance.
    bool waitForNotifications(int count)
    {
        // The count is the total since the test began, not the number of new ones. Waiting for "at
        // least" and then comparing for equality catches surplus notifications, and with a count
        // of 0 the first wait ends at once, leaving the extra 100 ms to do the checking.
        const bool arrived = waitUntil([&] { return int(bed.notificationServer.notifications.size()) >= count; });
        QTest::qWait(100);
        return arrived && int(bed.notificationServer.notifications.size()) == count;
    }

    BusTestbed bed;
    ClientFrames sent{bed.standin};
    qint64 partner = 0;
    std::unique_ptr<AppSocketCubit> cubit;
    std::unique_ptr<SocketStates> log;
};

TEST_F(AppSocketCubitTest, ConnectsThenSendsPresenceAndAnEmptySubscription)
{
    EXPECT_TRUE(cubit->stateAs<AppSocketInitial>());
    connectNow();

    EXPECT_EQ(log->kinds(), (QStringList{"Connecting", "Connected"}));
    EXPECT_EQ(hub().connectionCount(partner), 1);
    // At least two, because presence repeats and more frames may already have come. The indexes
    // below fix the order: presence first, then a subscription that is sent even with no channels
    // asked for.
    ASSERT_TRUE(waitUntil([&] { return sent.frames.size() >= 2; }));
    EXPECT_EQ(sent.frames[0].event, "update_presence");
    EXPECT_EQ(sent.frames[0].data, (Json{{"inactivity_period", 163922}, {"im_status_ids_by_model", Json::object()}}));
    EXPECT_EQ(sent.frames[1].event, "subscribe");
    EXPECT_EQ(sent.frames[1].data, (Json{{"channels", Json::array()}, {"last", 0}}));
}

TEST_F(AppSocketCubitTest, PresenceAndSubscriptionsGoOnAfterFramesArrive)
{
    connectNow();
    pushAndWait({{"sale.order/write", {{"id", 4}}}});
    ASSERT_TRUE(cubit->stateAs<AppSocketNewMessage>());

    // The connection is as live as before the frame: presence keeps its pace, subscriptions are sent.
    const int presenceSoFar = sent.count(QStringLiteral("update_presence"));
    // Two more rather than one: a single further frame could have been on its way already when the
    // count was taken, while a second one shows that the timer still runs.
    EXPECT_TRUE(waitUntil([&] { return sent.count(QStringLiteral("update_presence")) >= presenceSoFar + 2; }));
    // The user's own channels: the stand-in lets a connection hear nobody else's.
    const std::string presence = "odoo-presence-res.partner_" + std::to_string(partner);
    // The closing brace is part of the channel name. Subscribing, the check of the hub's channels
    // and the send below must all use exactly this string.
    const std::string points = "research-points-res.partner_" + std::to_string(partner) + "}";
    const BusSubscription channels = cubit->subscribe({QString::fromStdString(presence), QString::fromStdString(points)});
    EXPECT_TRUE(waitUntil([&] { return hub().subscribedChannels(partner) == std::set<std::string>{presence, points}; }));
    EXPECT_EQ(bed.standin.server().bus().sendToChannel(points, "research/points_update", {{"points", 3}}), 1);
    ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage"), 2));
    EXPECT_EQ(log->frames().back()[0]["message"]["payload"], (Json{{"points", 3}}));
}

TEST_F(AppSocketCubitTest, AMixedFrameGivesOneStateWithEveryNotificationInOrder)
{
    connectNow();
    const Json store =
        messageStore({storeMessage(301, kOtherAuthor, 9, QStringLiteral("<p>Your order shipped</p>"))},
                     {{kOtherAuthor, QStringLiteral("Ada Lovelace")}});
    pushAndWait({{"sale.order/write", {{"id", 4}}}, {"user_notification", store}});

    // Two notifications came in, yet there is one state, which holds both in the order they were
    // pushed and with rising ids.
    ASSERT_EQ(log->count(QStringLiteral("NewMessage")), 1);
    const Json frame = log->frames().front();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0]["message"], (Json{{"type", "sale.order/write"}, {"payload", {{"id", 4}}}}));
    EXPECT_EQ(frame[1]["message"]["type"], "user_notification");
    EXPECT_LT(frame[0]["id"].get<qint64>(), frame[1]["id"].get<qint64>());

    ASSERT_TRUE(waitForNotifications(1));
    const auto& shown = bed.notificationServer.notifications.front();
    EXPECT_EQ(shown.appName, "Velmora");
    EXPECT_EQ(shown.summary, "Ada Lovelace");
    EXPECT_EQ(shown.body, "Your order shipped");
}

TEST_F(AppSocketCubitTest, OwnMessagesAndTheChannelOnScreenAreNotAnnounced)
{
    connectNow();
    // Both messages come in one frame, and the author decides for each separately: 201 is the
    // partner's own and stays silent, 202 is announced.
    pushAndWait({channelMessage(5, {storeMessage(201, partner, 5, QStringLiteral("mine")),
                                    storeMessage(202, kOtherAuthor, 5, QStringLiteral("theirs"))})});

    cubit->setActiveChannelId(5);
    // Silent on the desktop because channel 5 is on screen, but the frame still gives its state,
    // which pushAndWait() relies on.
    pushAndWait({channelMessage(5, {storeMessage(203, kOtherAuthor, 5, QStringLiteral("on screen"))})});
    pushAndWait({channelMessage(6, {storeMessage(204, kOtherAuthor, 6, QStringLiteral("other channel"))})});
    // A user notification without an id belongs to no channel: it is announced, without a payload.
    pushAndWait({{"user_notification",
                  messageStore({storeMessage(205, kOtherAuthor, 5, QStringLiteral("no channel id"))}, {})}});

    cubit->setActiveChannelId(std::nullopt);
    EXPECT_EQ(cubit->activeChannelId(), std::nullopt);
    pushAndWait({channelMessage(5, {storeMessage(206, kOtherAuthor, 5, QStringLiteral("channel closed"))})});

    // Six messages in five frames: 201 is dropped as the user's own and 203 as on screen, which
    // leaves four. Message 205 names channel 5 in its store while that channel is active and is
    // announced all the same, so it is the notification's id that counts, not the message's.
    ASSERT_TRUE(waitForNotifications(4));
    EXPECT_EQ(bed.notifiedBodies(), (QStringList{"theirs", "other channel", "no channel id", "channel closed"}));
    EXPECT_EQ(log->count(QStringLiteral("NewMessage")), 5);
    EXPECT_EQ(cubit->lastNotifiedMessageId(), 206);
}

TEST_F(AppSocketCubitTest, TheLastAnnouncedMessageIsRememberedAcrossRuns)
{
    cubit.reset();
    await(bed.storage->saveLastMessageId(120)); // as an earlier run left it
    cubit = bed.makeCubit();
    log = std::make_unique<SocketStates>(*cubit);
    // The stored id reaches the new cubit some time after it is built, so the test waits for it
    // before any message can be compared with it.
    ASSERT_TRUE(waitUntil([&] { return cubit->lastNotifiedMessageId() == 120; }));
    connectNow();

    // With 120 remembered, 119 is older and 120 is equal, so both are skipped; only 121 is greater
    // and gets announced.
    pushAndWait({channelMessage(5, {storeMessage(119, kOtherAuthor, 5, QStringLiteral("119")),
                                    storeMessage(120, kOtherAuthor, 5, QStringLiteral("120")),
                                    storeMessage(121, kOtherAuthor, 5, QStringLiteral("121"))})});
    ASSERT_TRUE(waitForNotifications(1));
    EXPECT_EQ(bed.notifiedBodies(), QStringList{"121"});
    EXPECT_TRUE(waitUntil([&] { return bed.store->values.value(QStringLiteral("last_message_id")) == "121"; }));

    // The same message again (a second connection, a resent frame) is not announced twice.
    pushAndWait({channelMessage(5, {storeMessage(121, kOtherAuthor, 5, QStringLiteral("121"))})});
    // Still one in total: the repeated 121 gave a state but no second notification.
    EXPECT_TRUE(waitForNotifications(1));

    // A further cubit over the same storage starts from 121, so the id was really saved and not
    // just held in memory.
    const auto nextRun = bed.makeCubit();
    EXPECT_TRUE(waitUntil([&] { return nextRun->lastNotifiedMessageId() == 121; }));
}

TEST_F(AppSocketCubitTest, AnnouncementsArePlainTextWithTheAuthorsName)
{
    connectNow();
    const qint64 unknownAuthor = 88; // not in the store: the message keeps its author reference
    // Each body tries one step of the clean-up: code fences with their language word and repeated
    // whitespace, escaped comparison signs, inline tags with a line break, and a bare "<" inside a
    // formula.
    pushAndWait({channelMessage(
        5, {storeMessage(401, kOtherAuthor, 5, QStringLiteral("<p>```markdown\nHello  world\n```</p>")),
            storeMessage(402, unknownAuthor, 5, QStringLiteral("<p>p &lt; 0.05 and n &gt; 30</p>")),
            storeMessage(403, kOtherAuthor, 5, QStringLiteral("<p><b>Bold</b> &amp; <i>new</i>\n<br>line</p>")),
            storeMessage(404, kOtherAuthor, 5, QStringLiteral("\\(x<y\\) holds"))})});

    ASSERT_TRUE(waitForNotifications(4));
    const auto& shown = bed.notificationServer.notifications;
    // The second body shows why tags must go before entities are decoded: decoded first, "< 0.05
    // and n >" would look like a tag and leave only "p 30". In the last body "<y" has no closing
    // ">", so it must survive as text.
    EXPECT_EQ(bed.notifiedBodies(),
              (QStringList{"Hello world", "p < 0.05 and n > 30", "Bold & new line", "\\(x<y\\) holds"}));
    EXPECT_EQ(shown[0].summary, "Ada Lovelace");
    // Without a name for author 88 in the store, the title falls back to a general one.
    EXPECT_EQ(shown[1].summary, "New message");
    EXPECT_TRUE(shown[0].actions.isEmpty());
    EXPECT_TRUE(shown[0].appIcon.isEmpty());
}

TEST_F(AppSocketCubitTest, FramesThatCannotBeReadGiveNoState)
{
    connectNow();
    ASSERT_EQ(bed.standin.pushFrame(partner, QStringLiteral("not json")), 1);
    // This is valid JSON, but a single object where a frame is a list of notifications. Both
    // pushes return 1, so the frames did go out to the client and were dropped there.
    ASSERT_EQ(bed.standin.pushFrame(partner, QStringLiteral(R"({"id": 1, "message": {"type": "user_notification"}})")), 1);
    // The first notification is announced before the second one breaks the reading of the frame.
    const Json readable =
        messageStore({storeMessage(501, kOtherAuthor, 5, QStringLiteral("announced"))}, {{kOtherAuthor, "Ada"}});
    ASSERT_EQ(bed.standin.pushNotifications(partner, {{"user_notification", readable},
                                                      {"discuss.channel/new_message", {{"id", 5}, {"data", 7}}}}),
              1);
    // Serves as a marker: frames on one connection arrive in order, so once this one has given its
    // state the three before it have been dealt with, and no fixed wait is needed.
    pushAndWait({{"sale.order/write", {{"id", 4}}}});

    // A single "Connected" also shows that the unreadable frames did not cost the connection.
    EXPECT_EQ(log->kinds(), (QStringList{"Connecting", "Connected", "NewMessage"}));
    EXPECT_EQ(log->frames().front()[0]["message"]["type"], "sale.order/write");
    EXPECT_TRUE(waitForNotifications(1));
    EXPECT_EQ(bed.notifiedBodies(), QStringList{"announced"});
}

TEST_F(AppSocketCubitTest, SubscribingWhileReconnectingSendsNothingUntilTheNextConnection)
{
    connectNow();
    // The subscription of the first connection has to be in before the drop, so that the second
    // one counted below can only belong to the new connection.
    ASSERT_TRUE(waitUntil([&] { return sent.count(QStringLiteral("subscribe")) == 1; }));
    // Refusal is set before the drop. The other way round, the cubit might be connected again
    // before the calls below are made.
    hub().refuseConnectionsFor(500ms);
    hub().dropConnections();
    ASSERT_TRUE(log->waitFor(QStringLiteral("Reconnecting")));
    const int statesSoFar = int(log->states.size());
    const std::string points = "research-points-res.partner_" + std::to_string(partner) + "}";
    const BusSubscription channels = cubit->subscribe({QString::fromStdString(points)});
    cubit->updateUserPresence();
    // Nothing was attempted, so nothing failed either.
    EXPECT_EQ(int(log->states.size()), statesSoFar);

    ASSERT_TRUE(log->waitFor(QStringLiteral("Connected"), 2));
    ASSERT_TRUE(waitUntil([&] { return sent.count(QStringLiteral("subscribe")) == 2; }));
    // Searched from the back because presence frames are mixed in with the subscriptions and only
    // the latest subscription matters. It must carry the channel asked for while there was no
    // connection.
    const auto subscription = std::find_if(sent.frames.rbegin(), sent.frames.rend(),
                                           [](const ClientFrames::Frame& f) { return f.event == "subscribe"; });
    EXPECT_EQ(subscription->data, (Json{{"channels", {points}}, {"last", 0}}));
    EXPECT_EQ(hub().subscribedChannels(partner), std::set<std::string>{points});
}

TEST_F(AppSocketCubitTest, AConnectWhileOpeningJoinsThatAttempt)
{
    QSignalSpy opened(&hub(), &standin::BusHub::clientConnected);
    auto first = cubit->connect();
    auto second = cubit->connect();
    // The second call is awaited first, so it has to finish through the attempt it joined. One
    // client seen by the hub confirms that no second socket was opened.
    await(std::move(second));
    await(std::move(first));

    EXPECT_EQ(log->kinds(), (QStringList{"Connecting", "Connected"}));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(hub().connectionCount(partner), 1);
}

TEST_F(AppSocketCubitTest, AConnectWhileConnectedKeepsTheConnectionAndItsFrames)
{
    QSignalSpy opened(&hub(), &standin::BusHub::clientConnected);
    QSignalSpy closed(&hub(), &standin::BusHub::clientDisconnected);
    connectNow();
    // A frame pushed while more connects come is not lost to a swap of connections.
    ASSERT_EQ(bed.standin.pushNotifications(partner, {{"sale.order/write", {{"id", 4}}}}), 1);
    for (int i = 0; i < 3; ++i) {
        await(cubit->connect());
    }
    ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage"), 1));

    EXPECT_EQ(log->kinds(), (QStringList{"Connecting", "Connected", "NewMessage"}));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(hub().connectionCount(partner), 1);
    ASSERT_TRUE(waitUntil([&] { return sent.count(QStringLiteral("subscribe")) >= 1; }));
    // The further connects must not send the subscription again either.
    EXPECT_EQ(sent.count(QStringLiteral("subscribe")), 1);
}

TEST_F(AppSocketCubitTest, StopEndsTheBusOfTheSignedOutUserAndTheNextUserConnects)
{
    connectNow();
    cubit->setActiveChannelId(5);
    pushAndWait({{"sale.order/write", {{"id", 4}}}});

    // Stopping must also forget the active channel; otherwise channel 5 would stay silent for the
    // next user.
    cubit->stop();
    EXPECT_TRUE(cubit->stateAs<AppSocketInitial>());
    EXPECT_EQ(cubit->activeChannelId(), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return hub().connectionCount(partner) == 0; }));
    QTest::qWait(400); // several reconnection delays: nothing comes back
    EXPECT_EQ(log->kinds().last(), "Initial");
    EXPECT_EQ(hub().connectionCount(partner), 0);

    const qint64 nextUser = bed.signInOtherUser();
    connectNow();
    EXPECT_EQ(hub().connectionCount(nextUser), 1);
    // Zero receivers: no connection is left for the first user, although the same cubit is now
    // connected for the next one.
    EXPECT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", 1}}), 0);
    // The log still holds the first user's state, so the wait has to go one beyond it.
    const int before = log->count(QStringLiteral("NewMessage"));
    ASSERT_EQ(bed.standin.pushNotification(nextUser, "sale.order/write", {{"id", 2}}), 1);
    EXPECT_TRUE(log->waitFor(QStringLiteral("NewMessage"), before + 1));
}

TEST_F(AppSocketCubitTest, StopEndsTheReconnectionLoopAndAnAttemptUnderWay)
{
    connectNow();
    hub().refuseConnectionsFor(10s);
    hub().dropConnections();
    // The second "Reconnecting" means that the loop has gone round at least once, so stop() has to
    // end a running loop and not just the reaction to the drop.
    ASSERT_TRUE(log->waitFor(QStringLiteral("Reconnecting"), 2));
    cubit->stop();
    log->clear();
    // Connections are allowed again before the wait. A loop that was still alive would now get
    // through and show up in the log, whereas under refusal a connection count of zero would prove
    // nothing.
    hub().refuseConnectionsFor(0ms);
    QTest::qWait(500);
    EXPECT_TRUE(log->kinds().isEmpty());
    EXPECT_EQ(hub().connectionCount(partner), 0);

    // An attempt still opening when the user signs out ends without a word.
    auto attempt = cubit->connect();
    cubit->stop();
    // The caller of the interrupted connect() must still get its completion. The log then shows
    // "Connecting" and the "Initial" from stop(), with no failure state.
    await(std::move(attempt));
    QTest::qWait(300);
    EXPECT_EQ(log->kinds(), (QStringList{"Connecting", "Initial"}));
    EXPECT_EQ(hub().connectionCount(partner), 0);
}

TEST_F(AppSocketCubitTest, CloseEndsTheHolderForGood)
{
    connectNow();
    await(cubit->close());
    EXPECT_TRUE(cubit->isClosed());
    EXPECT_TRUE(waitUntil([&] { return hub().connectionCount(partner) == 0; }));
    // After closing, connect() must still complete but open nothing, and stop() must not emit its
    // usual "Initial", so the log ends where it stood before close().
    await(cubit->connect());
    cubit->stop();
    QTest::qWait(300);
    EXPECT_EQ(log->kinds(), (QStringList{"Connecting", "Connected"}));
    EXPECT_EQ(hub().connectionCount(partner), 0);
}

TEST_F(AppSocketCubitTest, NothingIsAnnouncedWhileNotificationsAreTurnedOff)
{
    bed.permission->status = NotificationPermissionStatus::Denied;
    connectNow();
    // The state still comes, as pushAndWait() checks; the permission holds back only the
    // announcement.
    pushAndWait({channelMessage(5, {storeMessage(601, kOtherAuthor, 5, QStringLiteral("quiet"))})});
    EXPECT_TRUE(waitForNotifications(0));
}

// The payload never reaches the notification server, so these announcements are read where they
// leave the application.
TEST(AppSocketAnnouncementPayload, NamesTheChannelWhenTheNotificationHasOne)
{
    const auto desktop = std::make_shared<RecordingDesktopNotifications>();
    BusTestbed bed(desktop);
    const qint64 partner = bed.signIn();
    const auto cubit = bed.makeCubit();
    SocketStates log(*cubit);
    await(cubit->connect());

    const auto store = [](qint64 id) {
        return messageStore({storeMessage(id, kOtherAuthor, 5, QStringLiteral("hello"))},
                            {{kOtherAuthor, QStringLiteral("Ada Lovelace")}});
    };
    // Three shapes in one frame: a channel message with its id, a store as the whole payload, and
    // a store under "data" without an id.
    const std::vector<standin::BusMessage> frame = {
        channelMessage(5, {storeMessage(701, kOtherAuthor, 5, QStringLiteral("hello"))}),
        {"user_notification", store(702)},
        {"user_notification", Json{{"data", store(703)}}},
    };
    ASSERT_EQ(bed.standin.pushNotifications(partner, frame), 1);
    ASSERT_TRUE(log.waitFor(QStringLiteral("NewMessage")));
    // Waited for separately from the state, because the announcements need not all be out when the
    // state arrives.
    ASSERT_TRUE(waitUntil([&] { return desktop->shown.size() == 3; }));

    EXPECT_EQ(desktop->identities.front().appName, "Velmora");
    EXPECT_EQ(desktop->shown[0].id, 701);
    // The channel comes from the notification's id and the message id from the store. The two user
    // notifications below hold messages of channel 5 as well, yet get no payload, so the message's
    // own channel is not used in its place.
    EXPECT_EQ(desktop->shown[0].payload, QStringLiteral(R"({"type":"chat","channelId":5,"messageId":701})"));
    EXPECT_EQ(desktop->shown[0].title, "Ada Lovelace");
    // A user notification without an "id" belongs to no channel, whether its store is the payload or
    // sits under "data".
    EXPECT_EQ(desktop->shown[1].id, 702);
    EXPECT_EQ(desktop->shown[1].payload, std::nullopt);
    EXPECT_EQ(desktop->shown[2].id, 703);
    EXPECT_EQ(desktop->shown[2].payload, std::nullopt);
}

} // namespace
} // namespace velmora::test
