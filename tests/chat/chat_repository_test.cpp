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

#include "box_fixture.h"
#include "bus_testbed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace velmora::test {
namespace {

class ChatRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.notificationServer.isRegistered()) << "run inside a private D-Bus session (with-session-bus)";
        auto opened = await(boxes.openBox(QStringLiteral("chatBox")));
        ASSERT_TRUE(opened);
        box = *opened;
        local = std::make_shared<ChatLocalDataSourceImpl>(box);
        repository = std::make_shared<ChatRepositoryImpl>(local, std::make_shared<ChatRemoteDataSourceImpl>(bed.service));
    }

    standin::Discussions& discussions() { return bed.standin.server().discussions(); }

    std::optional<ChatChannel> cached(qint64 id)
    {
        for (ChatChannel& channel : await(local->loadChannels())) {
            if (channel.id == id) {
                return channel;
            }
        }
        return std::nullopt;
    }

    BusTestbed bed;
    QTemporaryDir boxesDir;
    BoxStore boxes{boxesDir.path()};
    std::shared_ptr<Box> box;
    std::shared_ptr<ChatLocalDataSourceImpl> local;
    std::shared_ptr<ChatRepositoryImpl> repository;
};

std::vector<qint64> idsOf(const std::vector<Message>& messages)
{
    std::vector<qint64> ids;
    for (const Message& m : messages) {
        ids.push_back(m.id);
    }
    return ids;
}

TEST_F(ChatRepositoryTest, AConversationPagedFromTheServerReadsTheSameFromTheCache)
{
    bed.signInOtherUser(); // the second demo person has the long assistant conversation
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels) << describe(channels.error()).toStdString();
    const auto bot = std::find_if(channels->begin(), channels->end(), [](const ChatChannel& c) { return c.isBot; });
    ASSERT_NE(bot, channels->end());
    const qint64 channel = bot->id;

    std::vector<Message> fromServer;
    Json query{{"limit", 100}, {"around", bot->lastMessage->id}};
    Json lastQuery;
    while (fromServer.size() < 500) {
        const auto page = await(repository->getMessages(channel, query));
        ASSERT_TRUE(page) << describe(page.error()).toStdString();
        ASSERT_FALSE(page->empty());
        fromServer.insert(fromServer.end(), page->begin(), page->end());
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
    std::sort(expected.rbegin(), expected.rend());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(idsOf(*fromCache), expected);
    for (std::size_t i = 0; i < fromCache->size(); ++i) {
        const auto same = std::find_if(fromServer.begin(), fromServer.end(), [&](const Message& m) { return m.id == (*fromCache)[i].id; });
        EXPECT_EQ((*fromCache)[i].body, same->body);
        EXPECT_EQ(bool((*fromCache)[i].parentMessage), bool(same->parentMessage));
    }
}

TEST_F(ChatRepositoryTest, PushedMessagesLandInTheirChannelOnly)
{
    const qint64 me = bed.signIn();
    const auto channels = await(repository->getChannels(true));
    ASSERT_TRUE(channels);
    ASSERT_GE(channels->size(), 3u);
    const qint64 kept = (*channels)[0].id;
    const qint64 other = (*channels)[1].id;
    const qint64 forgotten = (*channels)[2].id;
    // The box holds all but one channel.
    std::vector<ChatChannel> some{(*channels)[0], (*channels)[1]};
    ASSERT_TRUE(await(local->uploadChannels(some)));
    const Json otherBefore = held(*box, ChatLocalDbKeys::channel(other));

    auto socket = bed.makeCubit();
    ChatDBSyncService sync({.socket = std::shared_ptr<AppSocketCubit>(socket.get(), [](AppSocketCubit*) {}),
                            .repository = repository,
                            .local = local});
    sync.startListening();
    await(socket->connect());

    standin::Caller viewer;
    viewer.partnerId = me;
    const auto post = [&](qint64 channel, const char* text) {
        return discussions().post(channel, me, {{"body", std::string("<p>") + text + "</p>"}});
    };
    const auto notify = [&](qint64 channel, const standin::Json& message) {
        const standin::Json data = discussions().store(viewer, {}, {message});
        EXPECT_EQ(bed.standin.pushNotification(me, "discuss.channel/new_message", {{"id", channel}, {"data", data}}), 1);
    };
    const standin::Json first = post(kept, "first");
    const standin::Json second = post(forgotten, "second");
    notify(kept, first);
    notify(kept, first); // the same push twice
    notify(forgotten, second);
    const qint64 firstId = first["id"];
    const qint64 secondId = second["id"];
    ASSERT_TRUE(waitUntil([&] {
        const auto a = cached(kept);
        const auto b = cached(forgotten);
        return a && b && a->lastMessage && a->lastMessage->id == firstId && b->lastMessage && b->lastMessage->id == secondId;
    }));
    EXPECT_FALSE(cached(kept)->messagesLoaded) << "the next page of that channel asks the server";
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(other)), otherBefore) << "no other channel is rewritten";
    std::set<qint64> ids;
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
    const auto notify = [&](const standin::Json& message) {
        const standin::Json data = discussions().store(viewer, {}, {message});
        return bed.standin.pushNotification(me, "discuss.channel/new_message", {{"id", channel}, {"data", data}});
    };
    const auto holds = [&](qint64 id) {
        const auto cachedChannel = cached(channel);
        return cachedChannel && std::any_of(cachedChannel->messages.begin(), cachedChannel->messages.end(),
                                            [&](const Message& m) { return m.id == id; });
    };

    const standin::Json beforeDropMessage = post("before the drop");
    const qint64 beforeDrop = beforeDropMessage["id"];
    ASSERT_EQ(notify(beforeDropMessage), 1);
    ASSERT_TRUE(waitUntil([&] { return holds(beforeDrop); }));

    hub.refuseConnectionsFor(std::chrono::hours(1));
    hub.dropConnections();
    const standin::Json whileDownMessage = post("while the bus is down");
    const qint64 whileDown = whileDownMessage["id"];
    EXPECT_EQ(notify(whileDownMessage), 0) << "nobody hears a push while the bus is down";
    hub.refuseConnectionsFor(std::chrono::milliseconds(0));
    ASSERT_TRUE(waitUntil([&] { return hub.connectionCount(me) == 1; }));

    const standin::Json afterReconnectMessage = post("after the reconnect");
    const qint64 afterReconnect = afterReconnectMessage["id"];
    ASSERT_EQ(notify(afterReconnectMessage), 1);
    ASSERT_EQ(notify(beforeDropMessage), 1) << "a message pushed again after the reconnect";
    ASSERT_TRUE(waitUntil([&] { return holds(afterReconnect); }));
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
    std::map<qint64, int> copies;
    for (const Message& message : after->messages) {
        ++copies[message.id];
    }
    for (const qint64 id : shown) {
        EXPECT_EQ(copies[id], 1) << "message " << id << " of the reload is held once";
    }
    for (const qint64 id : idsOf(*opened)) {
        EXPECT_EQ(copies[id], 1) << "message " << id << " of the first read is held once";
    }
    EXPECT_EQ(copies.size(), after->messages.size()) << "no message is held twice";
}

// Agents, models and the points account are answered from the box once read, until a forced read; the
// person's configuration is always read from the server, and a saved change is what the next read shows.
TEST_F(ChatRepositoryTest, ListsAndUsageComeFromTheBoxOnceReadAndTheConfigurationFromTheServer)
{
    const qint64 me = bed.signIn();
    const Json mine = Json::array({Json::array({"partner_id", "=", me})});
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
    for (const Json& subscription : await(ChatRemoteDataSourceImpl(bed.service).getUsage(mine))) {
        remaining += subscription.value("remaining_points", 0.0);
        purchased += subscription.value("purchased_points", 0.0);
    }
    EXPECT_GT(purchased, 0.0);
    EXPECT_DOUBLE_EQ(usage->points, remaining);
    EXPECT_DOUBLE_EQ(usage->researchPointsTotal, purchased);

    const auto saved = await(repository->updateChatConfig(Json{{"language", "french"}}, me));
    ASSERT_TRUE(saved) << describe(saved.error()).toStdString();
    EXPECT_TRUE(*saved);
    const auto config = await(repository->getChatConfig(me));
    ASSERT_TRUE(config) << describe(config.error()).toStdString();
    EXPECT_EQ(config->language, QStringLiteral("french"));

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

} // namespace
} // namespace velmora::test
