// The chat repository and the sync service against the stand-in over real HTTP and the bus, with a real
// chat box: message pages from the server and then from the cache, and pushed messages merged into
// the cached channels.
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/data/services/chat_db_sync_service.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "core/data/box_store.h"
#include "bus/bus_hub.h"
#include "discuss/discussions.h"
#include "records/record_store.h"
#include "http/rpc_envelope.h"

#include "core/common/models/message_model.h"
#include "core/services/research/bus/parse_response_to_message.h"

#include "box_fixture.h"
#include "bus_testbed.h"
#include "fakes/manual_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace velmora::test {
namespace {

class ChatRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test gets to
        // use a box or repository that was not set up.
        ASSERT_TRUE(bed.notificationServer.isRegistered()) << "run inside a private D-Bus session (with-session-bus)";
        auto opened = await(boxes.openBox(QStringLiteral("chatBox")));
        ASSERT_TRUE(opened);
        box = *opened;
        local = std::make_shared<ChatLocalDataSourceImpl>(box);
        repository = std::make_shared<ChatRepositoryImpl>(local, std::make_shared<ChatRemoteDataSourceImpl>(bed.service));
    }

    // The server's conversations, reached without the client. Posting here only stores a message;
    // the tests push its notification themselves and so decide when, how often and whether the
    // client hears of it.
    standin::Discussions& discussions() { return bed.standin.server().discussions(); }

    std::optional<ChatChannel> cached(qint64 id)
    {
        // Reads the box through the local source and not the repository, so the server is never
        // asked. Each call reads afresh, which lets the tests poll it inside waitUntil().
        for (ChatChannel& channel : await(local->loadChannels())) {
            if (channel.id == id) {
                return channel;
            }
        }
        return std::nullopt;
    }

    BusTestbed bed;
    // The order of these members matters: the directory has to exist before the store uses its
    // path, and on the way out the repository, the box and the store go before the directory is
    // removed.
    QTemporaryDir boxesDir;
    BoxStore boxes{boxesDir.path()};
    std::shared_ptr<Box> box;
    std::shared_ptr<ChatLocalDataSourceImpl> local;
    std::shared_ptr<ChatRepositoryImpl> repository;
};

std::vector<qint64> idsOf(const std::vector<Message>& messages)
{
    // Keeps the order of the messages, so comparing two results also compares how they are sorted.
    std::vector<qint64> ids;
    for (const Message& m : messages) {
        ids.push_back(m.id);
    }
    return ids;
}

// How many times each message is held.
std::map<qint64, int> copiesById(const std::vector<Message>& messages)
{
    std::map<qint64, int> copies;
    for (const Message& message : messages) {
        // A new id starts at 0, so 1 means held once and 2 or more means repeated.
        ++copies[message.id];
    }
    return copies;
}

std::vector<qint64> idsOf(const std::vector<ChatChannel>& channels)
{
    std::vector<qint64> ids;
    for (const ChatChannel& c : channels) {
        ids.push_back(c.id);
    }
    return ids;
}

// The chat's server gateway, with a sign-out that comes in just as a page of messages is handed over: the
// clearing of the box is asked for right after what the repository does at once with the page.
class SignOutAsAPageArrives : public ChatRemoteDataSourceImpl {
public:
    SignOutAsAPageArrives(std::shared_ptr<ResearchService> service, std::function<void()> signOut)
        : ChatRemoteDataSourceImpl(std::move(service)), signOut_(std::move(signOut))
    {
    }

    QCoro::Task<JsonDocument> getMessages(qint64 channelId, Json query) override
    {
        JsonDocument page = co_await ChatRemoteDataSourceImpl::getMessages(channelId, std::move(query));
        // Queued, not called: the callback waits for the event loop, and by then the page has been
        // returned and the repository has run up to its next wait. Called directly, the box would
        // be cleared before the repository even had the page.
        QMetaObject::invokeMethod(QCoreApplication::instance(), signOut_, Qt::QueuedConnection);
        co_return page;
    }

private:
    std::function<void()> signOut_;
};

TEST_F(ChatRepositoryTest, AConversationPagedFromTheServerReadsTheSameFromTheCache)
{
    bed.signInOtherUser(); // the second demo person has the long assistant conversation
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels) << describe(channels.error()).toStdString();
    const auto bot = std::find_if(channels->begin(), channels->end(), [](const ChatChannel& c) { return c.isBot; });
    ASSERT_NE(bot, channels->end());
    const qint64 channel = bot->id;

    std::vector<Message> fromServer;
    // The first page is taken around the newest message; each later one asks for what lies before
    // the last message of the page just read, which walks back through the conversation.
    Json query{{"limit", 100}, {"around", bot->lastMessage->id}};
    Json lastQuery;
    while (fromServer.size() < 500) {
        const auto page = await(repository->getMessages(channel, query));
        ASSERT_TRUE(page) << describe(page.error()).toStdString();
        // Needed for the loop as well: an empty page has no last message to go on from, and the
        // count would never reach 500.
        ASSERT_FALSE(page->empty());
        fromServer.insert(fromServer.end(), page->begin(), page->end());
        // Kept before query moves on, because the cache is asked below with the very query that
        // was answered last, not with the next one.
        lastQuery = query;
        query = Json{{"limit", 100}, {"before", page->back().id}};
    }
    // The last query again: the cache answers with every message it holds, newest first, and the
    // server is not asked.
    const auto served = bed.recordRoute(QStringLiteral("discuss/channel/messages"), standin::Json::object());
    const auto fromCache = await(repository->getMessages(channel, lastQuery));
    ASSERT_TRUE(fromCache);
    EXPECT_TRUE(served->empty());
    std::vector<qint64> expected = idsOf(fromServer);
    // Sorted from the highest id to the lowest, which is also what lets unique() find messages
    // that two pages share, as it removes only neighbours.
    std::sort(expected.rbegin(), expected.rend());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(idsOf(*fromCache), expected);
    for (std::size_t i = 0; i < fromCache->size(); ++i) {
        const auto same = std::find_if(fromServer.begin(), fromServer.end(), [&](const Message& m) { return m.id == (*fromCache)[i].id; });
        EXPECT_EQ((*fromCache)[i].body, same->body);
        EXPECT_EQ(bool((*fromCache)[i].parentMessage), bool(same->parentMessage));
    }
}

// A page that arrives as the person signs out reaches them, but neither it nor its query stays in the box
// for the next person.
TEST_F(ChatRepositoryTest, AMessagePageAnsweredAsThePersonSignsOutLeavesNothingInTheBox)
{
    bed.signInOtherUser();
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels) << describe(channels.error()).toStdString();
    const auto bot = std::find_if(channels->begin(), channels->end(), [](const ChatChannel& c) { return c.isBot; });
    ASSERT_NE(bot, channels->end());
    // The query below reads the id of the last message, so a conversation without one has to stop
    // here.
    ASSERT_TRUE(bot->lastMessage);
    const qint64 channel = bot->id;

    // Filled by the sign-out callback and awaited further down. A QCoro task starts running when
    // it is created, so the clearing begins inside the callback while the page is still being
    // handled.
    std::optional<QCoro::Task<Result<void>>> signingOut;
    // A second repository on the fixture's own local source, so it writes to the same box that the
    // callback clears. Only its server gateway differs.
    ChatRepositoryImpl signedOutMidway(
        local, std::make_shared<SignOutAsAPageArrives>(bed.service, [&] { signingOut.emplace(box->clear()); }));
    const auto page = await(signedOutMidway.getMessages(channel, Json{{"limit", 30}, {"around", bot->lastMessage->id}}));
    ASSERT_TRUE(page) << describe(page.error()).toStdString();
    EXPECT_FALSE(page->empty()) << "the page reaches the person who asked for it";
    // Without this the test could pass although the sign-out had not happened during the read.
    ASSERT_TRUE(signingOut);
    // The clearing has to be finished before the box is looked at, or a leftover could not be told
    // from a record not yet removed.
    ASSERT_TRUE(await(std::move(*signingOut)));

    // Both traces have to be gone: the remembered query, which would make the cache answer for it
    // again, and the channel's record.
    EXPECT_EQ(held(*box, ChatLocalDbKeys::lastMessageDomainKey(channel)), kAbsent);
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(channel)), kAbsent);
}

// A cached list of which one channel cannot be read is a miss, even when it came from a full read: the
// server's list answers with every conversation, and is cached whole again.
TEST_F(ChatRepositoryTest, ACachedChannelListWithAChannelThatCannotBeReadIsFetchedAgain)
{
    bed.signIn();
    // Two ways to spoil one cached channel while the rest of the list stays as it was: its record
    // is there but has a text where the id should be a number, or the record is gone.
    const std::vector<std::pair<const char*, std::function<QCoro::Task<Result<void>>(const QString&)>>> damages{
        {"a record that is not a channel", [this](const QString& key) { return box->set(key, Json{{"id", "two"}}); }},
        {"a record that is missing", [this](const QString& key) { return box->remove(key); }},
    };
    std::vector<qint64> all;
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // The forced read at the start of each round caches a whole list again, so the second
        // damage does not build on the first.
        const auto fromServer = await(repository->getChannels(true));
        ASSERT_TRUE(fromServer) << describe(fromServer.error()).toStdString();
        all = idsOf(*fromServer);
        // With at least three channels the damaged one, at index 1, has good neighbours on both
        // sides, and a reader that merely skipped it would return a shorter list.
        ASSERT_GE(all.size(), 3u);
        ASSERT_TRUE(await(damage(ChatLocalDbKeys::channel(all[1]))));

        // Not forced, so the box may answer; only the damage makes the repository go to the
        // server.
        const auto read = await(repository->getChannels(false));
        ASSERT_TRUE(read) << describe(read.error()).toStdString();
        EXPECT_EQ(idsOf(*read), all) << "no conversation is left out";
        EXPECT_EQ(idsOf(await(local->loadChannels())), all);
    }
    // With the server gone, a successful read can come only from the box, which shows that the
    // repaired list was stored and not just returned.
    bed.standin.stop();
    const auto cachedList = await(repository->getChannels(false));
    ASSERT_TRUE(cachedList) << "the whole list answers from the box";
    EXPECT_EQ(idsOf(*cachedList), all);
}

TEST_F(ChatRepositoryTest, PushedMessagesLandInTheirChannelOnly)
{
    const qint64 me = bed.signIn();
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels);
    ASSERT_GE(channels->size(), 3u);
    // Three channels with three parts: one is cached and gets a push, one is cached and gets none,
    // and one gets a push although it is not in the list uploaded below.
    const qint64 kept = (*channels)[0].id;
    const qint64 other = (*channels)[1].id;
    const qint64 forgotten = (*channels)[2].id;
    // The box holds all but one channel.
    std::vector<ChatChannel> some{(*channels)[0], (*channels)[1]};
    ASSERT_TRUE(await(local->uploadChannels(some)));
    // The raw record, compared again at the end. A rewrite that changed anything in it would show,
    // even in a field the models do not read.
    const Json otherBefore = held(*box, ChatLocalDbKeys::channel(other));

    auto socket = bed.makeCubit();
    // The shared pointer has an empty deleter because the local socket stays the owner. The cubit
    // must therefore outlive the service, which holds here because sync is declared later and
    // destroyed first.
    ChatDBSyncService sync({.socket = std::shared_ptr<AppSocketCubit>(socket.get(), [](AppSocketCubit*) {}),
                            .repository = repository,
                            .local = local});
    // Listening starts before the connection is made, so no notification can come in unheard.
    sync.startListening();
    await(socket->connect());

    standin::Caller viewer;
    viewer.partnerId = me;
    const auto post = [&](qint64 channel, const char* text) {
        return discussions().post(channel, me, {{"body", std::string("<p>") + text + "</p>"}});
    };
    const auto notify = [&](qint64 channel, const standin::Json& message) {
        // Builds the records that go with the message as this person would see them, the same kind
        // of store the client reads from an ordinary answer.
        const standin::Json data = discussions().store(viewer, {}, {message});
        EXPECT_EQ(bed.standin.pushNotification(me, "discuss.channel/new_message", {{"id", channel}, {"data", data}}), 1);
    };
    const standin::Json first = post(kept, "first");
    const standin::Json second = post(forgotten, "second");
    notify(kept, first);
    notify(kept, first); // the same push twice
    // Goes last, behind the repeated push, and the wait below does not end before this one has
    // landed.
    notify(forgotten, second);
    const qint64 firstId = first["id"];
    const qint64 secondId = second["id"];
    // The merge runs after the push, so the box is polled until both channels show the new message
    // as their last one.
    ASSERT_TRUE(waitUntil([&] {
        const auto a = cached(kept);
        const auto b = cached(forgotten);
        return a && b && a->lastMessage && a->lastMessage->id == firstId && b->lastMessage && b->lastMessage->id == secondId;
    }));
    EXPECT_FALSE(cached(kept)->messagesLoaded) << "the next page of that channel asks the server";
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(other)), otherBefore) << "no other channel is rewritten";
    std::set<qint64> ids;
    // Kept in a variable so that the messages stay alive during the loop; iterating straight over
    // the result of cached() would leave them dangling.
    const std::optional<ChatChannel> keptChannel = cached(kept);
    for (const Message& message : keptChannel->messages) {
        EXPECT_TRUE(ids.insert(message.id).second) << "message " << message.id << " is held twice";
    }
}

// The bus drops in the middle of a conversation: what was pushed before the drop and after the reconnect
// is merged, what was said while it was down comes with the next reload, and nothing is held twice.
TEST_F(ChatRepositoryTest, ABusDropInTheMiddleLosesAndRepeatsNoMessage)
{
    const qint64 me = bed.signIn();
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels);
    ASSERT_FALSE(channels->empty());
    const qint64 channel = channels->front().id;
    // Used for the first read and again for the reload, so the reload repeats a query that the
    // cache might otherwise answer.
    const Json pageQuery{{"limit", 50}};
    const auto opened = await(repository->getMessages(channel, pageQuery));
    ASSERT_TRUE(opened) << describe(opened.error()).toStdString();

    auto socket = bed.makeCubit();
    ChatDBSyncService sync({.socket = std::shared_ptr<AppSocketCubit>(socket.get(), [](AppSocketCubit*) {}),
                            .repository = repository,
                            .local = local});
    sync.startListening();
    await(socket->connect());
    standin::BusHub& hub = bed.standin.server().bus();

    standin::Caller viewer;
    viewer.partnerId = me;
    const auto post = [&](const char* text) {
        return discussions().post(channel, me, {{"body", std::string("<p>") + text + "</p>"}});
    };
    // Returns how many connections heard the push, because the expected number changes here: 1
    // while connected and 0 while the bus is down.
    const auto notify = [&](const standin::Json& message) {
        const standin::Json data = discussions().store(viewer, {}, {message});
        return bed.standin.pushNotification(me, "discuss.channel/new_message", {{"id", channel}, {"data", data}});
    };
    const auto holds = [&](qint64 id) {
        // A channel that is not cached at all counts as not holding the message, so the function
        // can be polled from the start.
        const auto cachedChannel = cached(channel);
        return cachedChannel && std::any_of(cachedChannel->messages.begin(), cachedChannel->messages.end(),
                                            [&](const Message& m) { return m.id == id; });
    };

    const standin::Json beforeDropMessage = post("before the drop");
    const qint64 beforeDrop = beforeDropMessage["id"];
    ASSERT_EQ(notify(beforeDropMessage), 1);
    ASSERT_TRUE(waitUntil([&] { return holds(beforeDrop); }));

    // Refusing comes before dropping; the other way round the client could be back before the
    // refusal starts. An hour is longer than the test runs, so only the 0 below ends it.
    hub.refuseConnectionsFor(std::chrono::hours(1));
    hub.dropConnections();
    const standin::Json whileDownMessage = post("while the bus is down");
    const qint64 whileDown = whileDownMessage["id"];
    EXPECT_EQ(notify(whileDownMessage), 0) << "nobody hears a push while the bus is down";
    hub.refuseConnectionsFor(std::chrono::milliseconds(0));
    // The client reconnects by itself. A push sent before its connection is counted would reach
    // nobody and be lost.
    ASSERT_TRUE(waitUntil([&] { return hub.connectionCount(me) == 1; }));

    const standin::Json afterReconnectMessage = post("after the reconnect");
    const qint64 afterReconnect = afterReconnectMessage["id"];
    ASSERT_EQ(notify(afterReconnectMessage), 1);
    ASSERT_EQ(notify(beforeDropMessage), 1) << "a message pushed again after the reconnect";
    ASSERT_TRUE(waitUntil([&] { return holds(afterReconnect); }));
    // Reconnecting does not bring back what was missed; until the reload the cache lacks this
    // message.
    EXPECT_FALSE(holds(whileDown));

    // The reload asks the server again (something was pushed since the page was read) and merges.
    const auto reloaded = await(repository->getMessages(channel, pageQuery));
    ASSERT_TRUE(reloaded) << describe(reloaded.error()).toStdString();
    const std::vector<qint64> shown = idsOf(*reloaded);
    for (const qint64 id : {beforeDrop, whileDown, afterReconnect}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << "the reload shows message " << id;
    }
    const std::optional<ChatChannel> after = cached(channel);
    ASSERT_TRUE(after);
    // Not const, because the lookups below use the index operator: an id that is missing reads as
    // 0 and fails the check for exactly one copy.
    std::map<qint64, int> copies = copiesById(after->messages);
    for (const qint64 id : shown) {
        EXPECT_EQ(copies[id], 1) << "message " << id << " of the reload is held once";
    }
    // The messages of the first page have to survive the pushes and the merge of the reload, again
    // as single copies.
    for (const qint64 id : idsOf(*opened)) {
        EXPECT_EQ(copies[id], 1) << "message " << id << " of the first read is held once";
    }
    EXPECT_EQ(copies.size(), after->messages.size()) << "no message is held twice";
}

// A hundred bus drops during a conversation, every reconnection wait ended by the test. Each message
// pushed while connected is handed out once and cached once; what was said while the bus was refused
// reaches nobody then and comes with the reload; a notification the server sends again after a
// reconnection is not handed out again; and the channel subscribed before the first drop is heard
// on every later connection without anybody subscribing again.
TEST_F(ChatRepositoryTest, AHundredBusDropsDuringAConversationLoseAndRepeatNoMessage)
{
    constexpr int kDrops = 100;
    const qint64 me = bed.signIn();
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels);
    ASSERT_FALSE(channels->empty());
    const qint64 channel = channels->front().id;
    ASSERT_TRUE(await(repository->getMessages(channel, Json{{"limit", 50}})));

    AppSocketCubit::Dependencies dependencies = bed.cubitDependencies({.presenceInterval = std::chrono::hours(1)});
    auto* retry = new ManualTimer;
    // The cubit's dependencies own the timer from here on. The plain pointer is kept to watch and
    // end the waits, and is valid as long as the socket lives.
    dependencies.reconnectTimer.reset(retry);
    // A real shared pointer this time, so the sync service shares the ownership of the cubit and
    // no empty deleter is needed.
    const auto socket = std::make_shared<AppSocketCubit>(std::move(dependencies));
    ChatDBSyncService sync({.socket = socket, .repository = repository, .local = local});
    sync.startListening();
    standin::BusHub& hub = bed.standin.server().bus();
    const std::string points = "research-points-res.partner_" + std::to_string(me) + "}";
    const BusSubscription usage = socket->subscribe({QString::fromStdString(points)});

    // What the holder handed out: the messages of the conversation's notifications (with the
    // notification that carried each) and the point updates, each time.
    std::map<qint64, int> handedMessages;
    std::map<qint64, Json> notificationOf;
    std::map<int, int> handedPoints;
    int connections = 0;
    // Declared after the counters and maps that the callbacks write to, so it is destroyed before
    // them.
    QObject context;
    socket->listen(&context, [&](const AppSocketCubit::StatePtr& state) {
        // Counts the times the cubit becomes connected. The first connection gives 1, so after
        // drop n the count has to be n + 1.
        connections += dynamic_cast<const AppSocketConnected*>(state.get()) ? 1 : 0;
    });
    socket->listenToNotifications(&context, [&](const Json& notification) {
        const Json& message = notification["message"];
        if (message["type"] == "discuss.channel/new_message") {
            for (const Json& said : message["payload"]["data"]["mail.message"]) {
                // Counts deliveries, not messages: a notification handed out twice leaves a 2 here
                // even if the cache merged it into one copy.
                ++handedMessages[said["id"].get<qint64>()];
                // The whole notification is kept so that the very same one can be sent again later
                // in the run.
                notificationOf[said["id"].get<qint64>()] = notification;
            }
        } else if (message["type"] == "research/points_update") {
            ++handedPoints[message["payload"]["points"].get<int>()];
        }
    });
    // Connected only after both listeners and the sync service are in place, so that the first
    // connection and its notifications are counted too.
    await(socket->connect());

    standin::Caller viewer;
    viewer.partnerId = me;
    // Posts a message and pushes it as the server's post route does; `connected` says whether the bus
    // should hear it.
    const auto say = [&](const std::string& text, bool connected) -> qint64 {
        const standin::Json message = discussions().post(channel, me, {{"body", "<p>" + text + "</p>"}});
        const standin::Json data = discussions().store(viewer, {}, {message});
        const int heard = bed.standin.pushNotification(me, "discuss.channel/new_message", {{"id", channel}, {"data", data}});
        EXPECT_EQ(heard, connected ? 1 : 0) << text;
        return message["id"].get<qint64>();
    };
    std::vector<qint64> saidWhileUp;
    std::vector<qint64> saidWhileDown;
    for (int drop = 1; drop <= kDrops; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        // Being connected is not enough: the points update reaches somebody only once the new
        // connection has subscribed to its channel again.
        ASSERT_TRUE(waitUntil([&] { return hub.subscribedChannels(me).contains(points); }));
        saidWhileUp.push_back(say("said before drop " + std::to_string(drop), true));
        ASSERT_EQ(hub.sendToChannel(points, "research/points_update", {{"points", drop}}), 1);
        // Drops 3, 6 and so on up to 99 take this path, so 33 messages are said while the bus
        // refuses connections.
        if (drop % 3 == 0) {
            // Refused for a while: the loop waits, and what is said meanwhile reaches nobody.
            hub.refuseConnectionsFor(std::chrono::hours(1));
            hub.dropConnections();
            // A running timer means that the immediate attempt was refused and the cubit is
            // waiting, so the next message certainly finds nobody connected.
            ASSERT_TRUE(waitUntil([&] { return retry->running.has_value(); }));
            saidWhileDown.push_back(say("said while refused " + std::to_string(drop), false));
            hub.refuseConnectionsFor(std::chrono::milliseconds(0));
            // Ends the wait at once, and only after the refusal is lifted; fired earlier, the
            // attempt would be refused again and start another wait.
            ASSERT_TRUE(retry->fire());
        } else {
            hub.dropConnections(); // the first attempt after a drop goes at once
        }
        // Waits for the connection that belongs to this drop: after drop 3 the count has to be 4.
        // Without it the next round could speak before anybody listens.
        ASSERT_TRUE(waitUntil([&] { return connections == drop + 1; }));
        if (drop % 10 == 0) {
            // The server sends the last message's notification again to the new connection.
            ASSERT_TRUE(waitUntil([&] { return notificationOf.contains(saidWhileUp.back()); }));
            // A frame carries a list of notifications, so the single one is wrapped in an array.
            const Json again = Json::array({notificationOf[saidWhileUp.back()]});
            ASSERT_EQ(bed.standin.pushFrame(me, QString::fromStdString(again.dump())), 1);
        }
    }
    // One more than the drops, so 101 messages are said while connected. It also proves that the
    // connection after the last drop still delivers.
    saidWhileUp.push_back(say("said after the last drop", true));
    ASSERT_TRUE(waitUntil([&] { return handedMessages.contains(saidWhileUp.back()); }));
    // Everything pushed before was read and cached by then.
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<ChatChannel> held = cached(channel);
        return held && std::all_of(saidWhileUp.begin(), saidWhileUp.end(), [&](qint64 id) {
                   return std::any_of(held->messages.begin(), held->messages.end(), [&](const Message& m) { return m.id == id; });
               });
    }));

    for (const qint64 id : saidWhileUp) {
        // An id that was never handed out reads as 0, so the one check covers lost and repeated
        // messages alike.
        EXPECT_EQ(handedMessages[id], 1) << "message " << id << " said while connected";
    }
    for (const qint64 id : saidWhileDown) {
        EXPECT_FALSE(handedMessages.contains(id)) << "message " << id << " said while refused";
    }
    for (int drop = 1; drop <= kDrops; ++drop) {
        EXPECT_EQ(handedPoints[drop], 1) << "the point update before drop " << drop;
    }
    // The loop above looked at the values 1 to 100, so a larger map would mean an update with a
    // value that was never sent.
    EXPECT_EQ(int(handedPoints.size()), kDrops);

    // The reload shows every message, those said while refused among them, and the cache holds each once.
    const auto reloaded = await(repository->getMessages(channel, Json{{"limit", 500}}));
    ASSERT_TRUE(reloaded) << describe(reloaded.error()).toStdString();
    const std::vector<qint64> shown = idsOf(*reloaded);
    for (const std::vector<qint64>* said : {&saidWhileUp, &saidWhileDown}) {
        for (const qint64 id : *said) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << "the reload shows message " << id;
        }
    }
    const std::optional<ChatChannel> after = cached(channel);
    ASSERT_TRUE(after);
    std::map<qint64, int> copies = copiesById(after->messages);
    for (const qint64 id : shown) {
        EXPECT_EQ(copies[id], 1) << "message " << id << " of the reload is held once";
    }
    EXPECT_EQ(copies.size(), after->messages.size()) << "no message is held twice";
}

// Agents, models and the points account are answered from the box once read, until a forced read; the
// person's configuration is always read from the server, and a saved change is what the next read shows.
TEST_F(ChatRepositoryTest, ListsAndUsageComeFromTheBoxOnceReadAndTheConfigurationFromTheServer)
{
    const qint64 me = bed.signIn();
    // The same domain is given to the repository and to the direct read below, so both sums cover
    // the same subscriptions.
    const Json mine = Json::array({Json::array({"partner_id", "=", me})});
    // Forced, so this read asks the server and fills the box that the unforced reads further down
    // answer from.
    const auto agents = await(repository->getAgents(true));
    ASSERT_TRUE(agents) << describe(agents.error()).toStdString();
    ASSERT_EQ(agents->size(), 4u);
    const auto llms = await(repository->getLlms(true));
    ASSERT_TRUE(llms) << describe(llms.error()).toStdString();
    ASSERT_FALSE(llms->empty());
    const auto usage = await(repository->getUsage(mine, true));
    ASSERT_TRUE(usage) << describe(usage.error()).toStdString();
    // The account adds up the person's subscriptions as the server holds them.
    double remaining = 0.0;
    double purchased = 0.0;
    // Read past the repository and added up here, so that the expected totals do not come from the
    // code under test. A subscription without one of the numbers counts as 0 for it.
    for (const Json& subscription : await(ChatRemoteDataSourceImpl(bed.service).getUsage(mine))) {
        remaining += subscription.value("remaining_points", 0.0);
        purchased += subscription.value("purchased_points", 0.0);
    }
    // Keeps the comparison meaningful: with no points at all, an account that was never filled
    // would match as well.
    EXPECT_GT(purchased, 0.0);
    EXPECT_DOUBLE_EQ(usage->points, remaining);
    EXPECT_DOUBLE_EQ(usage->researchPointsTotal, purchased);

    const auto saved = await(repository->updateChatConfig(Json{{"language", "french"}}, me));
    ASSERT_TRUE(saved) << describe(saved.error()).toStdString();
    EXPECT_TRUE(*saved);
    // Asks the server again, so the new language shows that the change was stored there and not
    // only acknowledged.
    const auto config = await(repository->getChatConfig(me));
    ASSERT_TRUE(config) << describe(config.error()).toStdString();
    EXPECT_EQ(config->language, QStringLiteral("french"));

    // From here on a success can come only from the box and a forced read has to fail, which
    // separates the two sources.
    bed.standin.stop();
    const auto cachedAgents = await(repository->getAgents(false));
    ASSERT_TRUE(cachedAgents) << "answered from the box without the server";
    ASSERT_EQ(cachedAgents->size(), agents->size());
    for (std::size_t i = 0; i < agents->size(); ++i) {
        EXPECT_EQ((*cachedAgents)[i].slug, (*agents)[i].slug);
    }
    const auto cachedLlms = await(repository->getLlms(false));
    ASSERT_TRUE(cachedLlms);
    EXPECT_EQ(cachedLlms->size(), llms->size());
    const auto cachedUsage = await(repository->getUsage(mine, false));
    ASSERT_TRUE(cachedUsage);
    EXPECT_DOUBLE_EQ(cachedUsage->points, usage->points);
    EXPECT_FALSE(await(repository->getAgents(true))) << "a forced read asks the server";
    EXPECT_FALSE(await(repository->getChatConfig(me))) << "the configuration is never answered from the box";
}

// A page of messages as the server may write it, with what the readers make of each kind of field.
const char* const kMessagePage = R"({
  "mail.message": [
    {"id": 500, "body": "<p>How many people should I survey?</p>", "date": "2026-12-01 10:00:00",
     "create_date": "2026-12-01 10:00:00", "write_date": "2026-12-01 10:00:01", "message_type": "comment",
     "model": "discuss.channel", "res_id": 58, "thread": {"id": 58, "model": "discuss.channel"},
     "author": {"id": 7, "type": "partner"}, "attachment_ids": [311], "parentMessage": false, "subject": false,
     "email_from": false, "pinned_at": false, "reactions": [], "research_points": null, "agent_type_id": false},
    {"id": 501, "body": "About **385** people: $n_0 = z^2 p(1-p)/e^2$.", "date": "2026-12-01 10:00:09",
     "create_date": "2026-12-01 10:00:09", "write_date": "2026-12-01 10:00:12", "message_type": "comment",
     "model": "discuss.channel", "res_id": 58, "thread": {"id": 58, "model": "discuss.channel"},
     "author": {"id": 2, "type": "partner"}, "attachment_ids": [], "parentMessage": 500,
     "pinned_at": "2026-12-02 08:30:00", "reactions": [{"content": "👍", "count": 1}], "research_points": 5,
     "agent_type_id": {"id": 3, "name": "Research", "sequence": 3, "slug": "research", "description": "Reports"},
     "sources": [{"id": 1, "title": "Sample size for surveys", "url": "https://stats.example.org/n",
                  "image_urls": ["http://127.0.0.1:8069/assistant/pictures/a.png"]}],
     "articles": [{"id": 5001, "title": "Response rates in web surveys", "abstract": null, "authors": false,
                   "published_date": "2022-09-20", "journal": "Survey Methodology", "url": false,
                   "references": null, "keywords": [{"keyword": "non-response"}], "points_required": 2,
                   "state": "locked", "quality_tier": "premium", "image_urls": []}],
     "follow_up_questions": ["How do I handle non-response?", 3, "And for a small population?"],
     "state": "done", "job_uuid": false},
    {"id": 502, "body": "<p>Noted.</p>", "write_date": "2026-12-01 10:01:00", "res_id": 58,
     "thread": {"id": 58, "model": "discuss.channel"}, "author": {"id": 9, "type": "partner"},
     "attachment_ids": [], "parentMessage": 9999},
    {"id": 503, "body": "<p>A thread that is not a number</p>", "write_date": "2026-12-01 10:02:00",
     "res_id": "58", "thread": {"id": 58}, "author": {"id": 7}, "attachment_ids": []},
    {"id": 504, "body": "<div class=\"o_channel_redirect\">moved</div>", "write_date": "2026-12-01 10:03:00",
     "res_id": 58, "thread": {"id": 58}, "author": {"id": 7}, "attachment_ids": []},
    {"id": 505, "write_date": "2026-12-01 10:04:00", "res_id": 58, "thread": {"id": 58},
     "author": {"id": 7}, "attachment_ids": false}
  ],
  "res.partner": [
    {"id": 7, "name": "Amara Okafor", "email": "amara.okafor@example.org", "active": true, "im_status": "online",
     "isInternalUser": false, "is_company": false, "userId": 12, "write_date": "2026-11-30 08:15:02"},
    {"id": 2, "name": "Ovik", "email": false, "active": true, "im_status": "bot", "isInternalUser": true,
     "is_company": false, "userId": false, "write_date": null}
  ],
  "ir.attachment": [
    {"id": 311, "name": "literature-review.pdf", "mimetype": "application/pdf", "type": "binary",
     "isVoice": false, "size": 482133, "checksum": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b",
     "access_token": "c2f1e0d3-6b7a-4f7e"}
  ]
})";

// What has to come out of one message of the page above. Members that a row leaves out are empty,
// so leaving one out is an expectation too: no sources, no follow-ups, no agent.
struct ExpectedMessage {
    qint64 id;
    qint64 authorId;
    // Joined from the page's partner records. Author 9 is not among them, so message 502 keeps the
    // id but has no name.
    std::optional<QString> authorName;
    // The server writes false for a missing e-mail; it has to read as no value, not as a text.
    std::optional<QString> authorEmail;
    std::optional<QString> body;
    QString writeDate;
    qint64 resId;
    // Set only when the parent is in the same page: 501 names 500 and gets it, while 502 names
    // 9999, which the page does not hold, and gets none.
    std::optional<qint64> parentId;
    QStringList attachmentNames;
    std::optional<double> researchPoints;
    std::optional<QString> agentSlug;
    QStringList sourceTitles;
    // The page has false for the article's authors, and the reader turns that into the text N/A.
    QStringList articleAuthors;
    // Entries that are not texts are dropped: the list of three with the number 3 in the middle
    // gives two questions.
    QStringList followUps;
    // A message that comes without a state reads as in_progress, as 500 and 502 do.
    QString state;
    std::optional<QString> subject;
    // Kept as the raw value, so false, a time and a missing member stay apart: 500 has false, 501
    // its time and 502 null.
    Json pinnedAt;
};

TEST_F(ChatRepositoryTest, AMessagePageReadsIntoTheRecordsItHolds)
{
    bed.signIn();
    const standin::Json page = standin::Json::parse(kMessagePage);
    // Served over the real route, so the page passes through the client's HTTP and envelope
    // handling before it is read.
    bed.recordRoute(QStringLiteral("discuss/channel/messages"), standin::rpc_envelope::success(page));

    const auto read = await(repository->getMessages(58, Json{{"limit", 30}}));
    ASSERT_TRUE(read) << describe(read.error()).toStdString();

    // 503 (an id where a number is due) and 505 (no list of attachments) cannot be read and 504 is a redirect
    // notice: they are left out. An author the page lacks keeps its reference; so does a parent it lacks.
    const std::vector<ExpectedMessage> expected = {
        {.id = 500, .authorId = 7, .authorName = "Amara Okafor", .authorEmail = "amara.okafor@example.org",
         .body = "<p>How many people should I survey?</p>", .writeDate = "2026-12-01 10:00:01", .resId = 58,
         .parentId = std::nullopt, .attachmentNames = {"literature-review.pdf"}, .researchPoints = std::nullopt,
         .agentSlug = std::nullopt, .state = "in_progress", .subject = std::nullopt, .pinnedAt = false},
        {.id = 501, .authorId = 2, .authorName = "Ovik", .authorEmail = std::nullopt,
         .body = "About **385** people: $n_0 = z^2 p(1-p)/e^2$.", .writeDate = "2026-12-01 10:00:12", .resId = 58,
         .parentId = 500, .researchPoints = 5.0, .agentSlug = "research", .sourceTitles = {"Sample size for surveys"},
         .articleAuthors = {"N/A"}, .followUps = {"How do I handle non-response?", "And for a small population?"},
         .state = "done", .pinnedAt = "2026-12-02 08:30:00"},
        {.id = 502, .authorId = 9, .authorName = std::nullopt, .body = "<p>Noted.</p>",
         .writeDate = "2026-12-01 10:01:00", .resId = 58, .parentId = std::nullopt, .state = "in_progress",
         .pinnedAt = nullptr},
    };
    // Fatal, because the loop below uses the same index for both lists.
    ASSERT_EQ(read->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Message& message = (*read)[i];
        const ExpectedMessage& row = expected[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(message.id, row.id);
        ASSERT_TRUE(message.author);
        EXPECT_EQ(message.author->id, row.authorId);
        EXPECT_EQ(message.author->name, row.authorName);
        EXPECT_EQ(message.author->email, row.authorEmail);
        EXPECT_EQ(message.body, row.body);
        EXPECT_EQ(message.writeDate, row.writeDate);
        EXPECT_EQ(message.resId, row.resId);
        // Reduced to the parent's id, so that no parent and a wrong parent both show up in one
        // comparison.
        EXPECT_EQ(message.parentMessage ? std::optional<qint64>(message.parentMessage->id) : std::nullopt, row.parentId);
        QStringList attachmentNames;
        for (const Attachment& attachment : message.attachments) {
            attachmentNames << attachment.name;
        }
        EXPECT_EQ(attachmentNames, row.attachmentNames);
        EXPECT_EQ(message.researchPoints, row.researchPoints);
        EXPECT_EQ(message.agent ? std::optional<QString>(message.agent->slug) : std::nullopt, row.agentSlug);
        QStringList sourceTitles;
        for (const ChatSource& source : message.sources) {
            sourceTitles << source.title;
        }
        EXPECT_EQ(sourceTitles, row.sourceTitles);
        QStringList articleAuthors;
        for (const Article& article : message.articles) {
            articleAuthors << article.authors.value_or(QString());
        }
        EXPECT_EQ(articleAuthors, row.articleAuthors);
        EXPECT_EQ(message.followUpQuestions, row.followUps);
        EXPECT_EQ(message.state, row.state);
        EXPECT_EQ(message.subject, row.subject);
        EXPECT_EQ(message.pinnedAt, row.pinnedAt);
    }
    // The answer's parent is the question as the page holds it, with its author and attachment.
    ASSERT_TRUE((*read)[1].parentMessage);
    // The page gives only the number 500 as the parent. The name and the attachment can be here
    // only if the reader joined the whole question to its answer.
    EXPECT_EQ((*read)[1].parentMessage->author->name, QStringLiteral("Amara Okafor"));
    EXPECT_EQ((*read)[1].parentMessage->attachments.size(), 1u);
    EXPECT_EQ((*read)[1].articles.at(0).pointsRequired, 2.0);
    EXPECT_EQ((*read)[1].articles.at(0).keywords->at(0).keyword, QStringLiteral("non-response"));
    EXPECT_FALSE((*read)[1].articles.at(0).references);

    // Every field alike with the same page read as a Json value.
    const std::vector<Message> fromJson = parseResponseToMessage(Json::parse(kMessagePage));
    ASSERT_EQ(fromJson.size(), read->size());
    for (std::size_t i = 0; i < fromJson.size(); ++i) {
        // Comparing the written-out models also covers members that the table above does not list.
        EXPECT_EQ(MessageModel::toJson((*read)[i]).dump(), MessageModel::toJson(fromJson[i]).dump());
    }
}

} // namespace
} // namespace velmora::test
