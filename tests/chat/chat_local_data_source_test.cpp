// The chat box: channels under their own keys, merges of messages into one channel, and the stored
// message query of each channel.
#include "features/chat/data/source/local/chat_local_data_source_impl.h"

#include "core/common/models/message_model.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"
#include "features/chat/utils/chat_helpers.h"

#include "box_fixture.h"

namespace velmora::test {
namespace {

Message message(qint64 id, const char* writeDate = "2026-12-01 10:00:00", const char* body = "<p>hello</p>")
{
    return MessageModel::fromJson(Json{{"id", id}, {"attachment_ids", Json::array()}, {"author", {{"id", 7}}},
                                       {"body", body}, {"res_id", 3}, {"write_date", writeDate}});
}

ChatChannel channel(qint64 id, std::vector<Message> messages = {})
{
    ChatChannel channel = getSkeletonChannel();
    channel.id = id;
    channel.lastMessage.reset();
    channel.messages = std::move(messages);
    return channel;
}

std::vector<qint64> idsOf(const std::vector<ChatChannel>& channels)
{
    std::vector<qint64> ids;
    for (const ChatChannel& c : channels) {
        ids.push_back(c.id);
    }
    return ids;
}

std::vector<qint64> messageIds(const ChatChannel& channel)
{
    std::vector<qint64> ids;
    for (const Message& m : channel.messages) {
        ids.push_back(m.id);
    }
    return ids;
}

class ChatLocalDataSourceTest : public BoxFixture {
protected:
    void SetUp() override
    {
        box = openBox(QStringLiteral("chatBox"));
        local = std::make_shared<ChatLocalDataSourceImpl>(box);
    }

    ChatChannel cached(qint64 id)
    {
        for (ChatChannel& c : await(local->loadChannels())) {
            if (c.id == id) {
                return c;
            }
        }
        ADD_FAILURE() << "channel " << id << " is not cached";
        return {};
    }

    std::shared_ptr<Box> box;
    std::shared_ptr<ChatLocalDataSourceImpl> local;
};

TEST_F(ChatLocalDataSourceTest, AFullReadReplacesTheListAndASingleFetchAddsOrReplacesOneChannel)
{
    EXPECT_TRUE(await(local->loadChannels()).empty());
    ASSERT_TRUE(await(local->uploadChannels({channel(1), channel(2), channel(3)})));
    EXPECT_TRUE(await(local->isChannelFullLoad()));
    ASSERT_TRUE(await(local->uploadChannels({channel(2, {message(20)}), channel(4)})));
    EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{2, 4}));
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(1)), kAbsent) << "a channel no longer listed is forgotten";

    ASSERT_TRUE(await(local->putChannels({channel(4, {message(40)}), channel(9)})));
    EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{2, 4, 9})) << "the others stay";
    EXPECT_EQ(messageIds(cached(4)), (std::vector<qint64>{40}));
    EXPECT_EQ(messageIds(cached(2)), (std::vector<qint64>{20}));
    EXPECT_FALSE(await(local->isChannelFullLoad()));
}

TEST_F(ChatLocalDataSourceTest, AMergeRewritesOneChannelAndKeepsOneCopyOfEachMessage)
{
    ASSERT_TRUE(await(local->uploadChannels({channel(3, {message(4), message(5), message(3)}), channel(8, {message(80)})})));
    const Json otherBefore = held(*box, ChatLocalDbKeys::channel(8));
    const auto merged = await(local->updateChannelMessages(3, {message(5, "2026-12-01 10:05:00"), message(6)}, true));
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, ChatLocalDataSource::Merge::merged);
    const ChatChannel three = cached(3);
    EXPECT_EQ(messageIds(three), (std::vector<qint64>{3, 4, 5, 6}));
    EXPECT_EQ(three.lastMessage->id, 6);
    EXPECT_EQ(three.messages[2].writeDate, QStringLiteral("2026-12-01 10:05:00")) << "the newer copy";
    EXPECT_TRUE(three.messagesLoaded);
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(8)), otherBefore) << "the other channel is not rewritten";

    // An older copy arriving later (a page fetched before the push) does not undo the newer one.
    ASSERT_TRUE(await(local->updateChannelMessages(3, {message(5, "2026-12-01 10:00:00", "<p>old</p>")})));
    const ChatChannel again = cached(3);
    EXPECT_EQ(again.messages[2].writeDate, QStringLiteral("2026-12-01 10:05:00"));
    EXPECT_FALSE(again.messagesLoaded) << "a merge without the flag clears it";

    const auto missing = await(local->updateChannelMessages(77, {message(1)}));
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, ChatLocalDataSource::Merge::channelNotCached);
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(77)), kAbsent);
}

TEST_F(ChatLocalDataSourceTest, ADamagedChannelIsSkippedAndTheOthersStay)
{
    ASSERT_TRUE(await(local->uploadChannels({channel(1, {message(10)}), channel(2), channel(3)})));
    ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channel(2), Json{{"id", "two"}})));
    EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{1, 3}));
    ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channels(), Json("not a list"))));
    EXPECT_TRUE(await(local->loadChannels()).empty());
}

TEST_F(ChatLocalDataSourceTest, TheLastMessageQueryIsStoredAsItsHash)
{
    const Json firstPage{{"limit", 60}, {"around", 0}};
    const QString key = ChatLocalDbKeys::lastMessageDomainKey(42);
    EXPECT_EQ(key, QStringLiteral("last_message_domain_42"));
    EXPECT_FALSE(await(local->doesMessageDomainExist(firstPage, key)));
    ASSERT_TRUE(await(local->set(key, firstPage, true)));
    EXPECT_TRUE(await(local->doesMessageDomainExist(firstPage, key)));
    EXPECT_FALSE(await(local->doesMessageDomainExist(Json{{"limit", 60}, {"before", 12}}, key)));
}

} // namespace
} // namespace velmora::test
