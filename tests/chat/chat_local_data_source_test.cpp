// The chat box: channels under their own keys, merges of messages into one channel, and the stored
// message query of each channel.
#include "features/chat/data/source/local/chat_local_data_source_impl.h"

#include "core/common/models/chat_channel_model.h"
#include "core/common/models/message_model.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"
#include "features/chat/data/source/local/chat_message_pages.h"
#include "features/chat/utils/chat_helpers.h"

#include "box_fixture.h"

#include <algorithm>
#include <limits>

namespace velmora::test {
namespace {

// Exercises the chat's local data source over a real box and checks both what it returns and the
// raw records it leaves behind. Channels go in by a full upload, a put of single channels or a
// merge of messages, and come back through loadChannels(). Behind that, a channel's record lists
// its pages and each page of messages lies under its own key, which is why held() and pagesHeld()
// look into the box directly. Damaged records are written the same way, past the data source, to
// see how reads and merges cope with them.
Message message(qint64 id, const char* writeDate = "2026-12-01 10:00:00", const char* body = "<p>hello</p>")
{
    // The res_id stays 3 even for messages put into other channels, so these tests rely on a
    // message landing in the channel it is handed to, whatever its own res_id says.
    return MessageModel::fromJson(Json{{"id", id}, {"attachment_ids", Json::array()}, {"author", {{"id", 7}}},
                                       {"body", body}, {"res_id", 3}, {"write_date", writeDate}});
}

ChatChannel channel(qint64 id, std::vector<Message> messages = {})
{
    ChatChannel channel = getSkeletonChannel();
    channel.id = id;
    // The skeleton comes with a last message. Clearing it means that one seen after a merge was
    // set by the merge.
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

// Keeps the box beside the data source built on it, so a test can act through one and inspect or
// damage the stored records through the other.
class ChatLocalDataSourceTest : public BoxFixture {
protected:
    void SetUp() override
    {
        box = openBox(QStringLiteral("chatBox"));
        local = std::make_shared<ChatLocalDataSourceImpl>(box);
    }

    // Reads through loadChannels(), so it sees a channel as the app would. A channel that is not
    // there fails the test but does not stop it: the caller goes on with a default channel.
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
    // The upload is the whole new list: 1 and 3 are not in it, so they leave the list and their
    // records go too.
    ASSERT_TRUE(await(local->uploadChannels({channel(2, {message(20)}), channel(4)})));
    EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{2, 4}));
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(1)), kAbsent) << "a channel no longer listed is forgotten";

    // A put keeps the list's order: 4 is replaced where it stands and 9 is added at the end.
    ASSERT_TRUE(await(local->putChannels({channel(4, {message(40)}), channel(9)})));
    EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{2, 4, 9})) << "the others stay";
    EXPECT_EQ(messageIds(cached(4)), (std::vector<qint64>{40}));
    EXPECT_EQ(messageIds(cached(2)), (std::vector<qint64>{20}));
    // The upload had marked the list as fully loaded. A put of single channels takes the mark
    // away.
    EXPECT_FALSE(await(local->isChannelFullLoad()));
}

TEST_F(ChatLocalDataSourceTest, AMergeRewritesOneChannelAndKeepsOneCopyOfEachMessage)
{
    // The messages are handed over out of order, as 4, 5, 3, and must be read back sorted by id.
    ASSERT_TRUE(await(local->uploadChannels({channel(3, {message(4), message(5), message(3)}), channel(8, {message(80)})})));
    const Json otherBefore = held(*box, ChatLocalDbKeys::channel(8));
    // Message 5 is already cached with an earlier write date, so the newer copy replaces it, while
    // 6 is new. The last argument sets messagesLoaded.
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

    // The call itself succeeds and its value tells that the channel is unknown. A merge must not
    // create a record, since the messages alone do not make a channel.
    const auto missing = await(local->updateChannelMessages(77, {message(1)}));
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, ChatLocalDataSource::Merge::channelNotCached);
    EXPECT_EQ(held(*box, ChatLocalDbKeys::channel(77)), kAbsent);
}

TEST_F(ChatLocalDataSourceTest, ADamagedChannelIsSkippedAndTheOthersStay)
{
    ASSERT_TRUE(await(local->uploadChannels({channel(1, {message(10)}), channel(2), channel(3)})));
    // The fallback turns a failed read into an empty list, so the comparison fails cleanly instead
    // of reading a value that is not there.
    EXPECT_EQ(idsOf(await(local->loadWholeChannelList()).value_or(std::vector<ChatChannel>())),
              (std::vector<qint64>{1, 2, 3}));
    // The id is text where a number belongs, so this one record cannot be read. loadChannels()
    // leaves it out, but loadWholeChannelList() gives no answer at all, because a shortened list
    // would pass for the complete one.
    ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channel(2), Json{{"id", "two"}})));
    EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{1, 3}));
    EXPECT_FALSE(await(local->loadWholeChannelList())) << "not the list to answer a channel-list read with";
    // With the list of ids itself unreadable there is no way to find the channels, and the result
    // is empty rather than an error.
    ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channels(), Json("not a list"))));
    EXPECT_TRUE(await(local->loadChannels()).empty());
}

// Both ends are included: 10 to 1000 in steps of 10 gives 100 messages.
std::vector<Message> messagesWithIds(qint64 first, qint64 last, qint64 step = 1)
{
    std::vector<Message> messages;
    for (qint64 id = first; id <= last; id += step) {
        messages.push_back(message(id));
    }
    return messages;
}

// Counts in the same way as messagesWithIds(), so equal arguments give the ids expected for those
// messages.
std::vector<qint64> idRange(qint64 first, qint64 last, qint64 step = 1)
{
    std::vector<qint64> ids;
    for (qint64 id = first; id <= last; id += step) {
        ids.push_back(id);
    }
    return ids;
}

// The ids each page of the channel holds, in page order, as the channel's record lists them.
std::vector<std::vector<qint64>> pagesHeld(Box& box, qint64 channelId)
{
    std::vector<std::vector<qint64>> pages;
    // Reads the stored records directly, because loadChannels() joins the pages and hides where
    // one ends. The order comes from the record's list; the number in an entry is what leads to
    // the page's key.
    const Json record = held(box, ChatLocalDbKeys::channel(channelId));
    for (const Json& entry : record.value("message_pages", Json::array())) {
        std::vector<qint64> ids;
        for (const Json& m : held(box, ChatLocalDbKeys::messagePage(channelId, entry["page"].get<qint64>()))) {
            ids.push_back(m["id"].get<qint64>());
        }
        pages.push_back(ids);
    }
    return pages;
}

TEST_F(ChatLocalDataSourceTest, ALongConversationIsKeptInPagesAndAPushRewritesOnePage)
{
    ASSERT_TRUE(await(local->uploadChannels({channel(3, messagesWithIds(1, 100))})));
    EXPECT_FALSE(held(*box, ChatLocalDbKeys::channel(3)).contains("messages")) << "the record holds no message itself";
    // A page is full at 40 messages, so 100 of them make pages of 40, 40 and 20.
    EXPECT_EQ(pagesHeld(*box, 3), (std::vector<std::vector<qint64>>{idRange(1, 40), idRange(41, 80), idRange(81, 100)}));

    const Json firstPage = held(*box, ChatLocalDbKeys::messagePage(3, 0));
    const Json secondPage = held(*box, ChatLocalDbKeys::messagePage(3, 1));
    // The newest page holds 20 messages and has room, so 101 goes in there and no page has to be
    // split or added.
    ASSERT_TRUE(await(local->updateChannelMessages(3, {message(101)})));
    EXPECT_EQ(held(*box, ChatLocalDbKeys::messagePage(3, 0)), firstPage) << "only the newest page is rewritten";
    EXPECT_EQ(held(*box, ChatLocalDbKeys::messagePage(3, 1)), secondPage);
    EXPECT_EQ(pagesHeld(*box, 3).back(), idRange(81, 101));

    // A newer copy of a message in the middle replaces it where it is.
    ASSERT_TRUE(await(local->updateChannelMessages(3, {message(45, "2026-12-02 09:00:00", "<p>edited</p>")}, true)));
    EXPECT_EQ(held(*box, ChatLocalDbKeys::messagePage(3, 0)), firstPage);
    // Message 45 lies at index 44. Its write date is now later than that of 101, yet 101 stays the
    // last message, because that is decided by id and not by date.
    const ChatChannel three = cached(3);
    EXPECT_EQ(messageIds(three), idRange(1, 101));
    EXPECT_EQ(three.messages[44].body, QStringLiteral("<p>edited</p>"));
    EXPECT_EQ(three.lastMessage->id, 101);
    EXPECT_TRUE(three.messagesLoaded);
}

TEST_F(ChatLocalDataSourceTest, APageThatOverflowsIsSplitAndEveryMessageStaysInOrder)
{
    // Ids 10, 20, ... 1000: the gaps leave room for older and newer messages between cached ones.
    ASSERT_TRUE(await(local->uploadChannels({channel(4, messagesWithIds(10, 1000, 10))})));
    // The pages start out as 10 to 400, 410 to 800 and 810 to 1000, the first two of them full.
    ASSERT_EQ(pagesHeld(*box, 4).size(), 3u);
    std::vector<Message> between = messagesWithIds(15, 35, 10);                 // into the first page
    for (Message& m : messagesWithIds(401, 441, 1)) {                          // at the end of the first and the start of the second
        between.push_back(std::move(m));
    }
    between.push_back(message(5));                                             // older than all
    between.push_back(message(1005));                                          // newer than all
    between.push_back(message(15, "2026-12-01 09:00:00", "<p>an older copy, given twice</p>"));
    // Of the 41 ids from 401 to 441, four (410, 420, 430 and 440) are cached already. With 15, 25,
    // 35, 5 and 1005 the merge adds 42 messages, 142 in all. The first two pages were full, so
    // they must split.
    ASSERT_TRUE(await(local->updateChannelMessages(4, between)));

    // The expected ids are worked out without any notion of pages, as the sorted union with
    // duplicates removed, so a message lost or doubled by a split shows up as a difference.
    std::vector<qint64> expected = idRange(10, 1000, 10);
    for (const Message& m : between) {
        expected.push_back(m.id);
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(messageIds(cached(4)), expected);
    std::vector<qint64> paged;
    for (const auto& page : pagesHeld(*box, 4)) {
        // However the pages were split, none may exceed the capacity, and none may be left empty.
        EXPECT_LE(page.size(), ChatMessagePages::kCapacity);
        EXPECT_FALSE(page.empty());
        paged.insert(paged.end(), page.begin(), page.end());
    }
    EXPECT_EQ(paged, expected) << "the pages follow one another by id, each message in one page";
}

// A cache written before pages existed keeps each channel's messages in its record: it is read as it is
// and laid out in pages by the first read or merge, without losing a message.
TEST_F(ChatLocalDataSourceTest, AChannelKeptInOneRecordIsReadAndLaidOutInPages)
{
    // Both ways into the old layout are tried, since a merge can meet such a channel before any
    // read has converted it.
    for (const bool mergeFirst : {false, true}) {
        SCOPED_TRACE(mergeFirst ? "merged first" : "read first");
        ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channels(), Json::array({5, 6}))));
        // Written past the data source, with the messages inside the record, to reproduce the
        // older layout.
        ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channel(5), ChatChannelModel::toJson(channel(5, messagesWithIds(1, 50))))));
        ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channel(6), ChatChannelModel::toJson(channel(6, {message(60)})))));
        if (mergeFirst) {
            const auto merged = await(local->updateChannelMessages(5, {message(51)}, true));
            ASSERT_TRUE(merged);
            EXPECT_EQ(*merged, ChatLocalDataSource::Merge::merged);
        }
        const auto channels = await(local->loadChannels());
        EXPECT_EQ(idsOf(channels), (std::vector<qint64>{5, 6}));
        EXPECT_EQ(messageIds(cached(5)), idRange(1, mergeFirst ? 51 : 50));
        EXPECT_EQ(cached(5).messagesLoaded, mergeFirst);
        EXPECT_EQ(messageIds(cached(6)), (std::vector<qint64>{60}));
        // Channel 6 is not touched by the merge in either round, so its pages come from the read
        // alone.
        for (const qint64 id : {5, 6}) {
            const Json record = held(*box, ChatLocalDbKeys::channel(id));
            EXPECT_FALSE(record.contains("messages")) << "channel " << id << " is laid out in pages";
            EXPECT_TRUE(record.contains("message_pages"));
        }
        EXPECT_EQ(pagesHeld(*box, 5).front(), idRange(1, 40));
        // The second round has to start from the old layout again, without pages left over from
        // the first.
        ASSERT_TRUE(await(box->clear()));
    }
}

// A page that is missing or damaged hides only its channel; a merge into it reports the channel as not
// cached, so it is fetched anew, and storing it again makes it whole.
TEST_F(ChatLocalDataSourceTest, ADamagedPageHidesOnlyItsChannelUntilItIsFetchedAgain)
{
    // A damage without a value means that the page is removed; otherwise the value is written in
    // its place.
    const std::vector<std::pair<const char*, std::optional<Json>>> damages{
        {"a page missing", std::nullopt},
        {"a page that is not a list", Json("not a page")},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(await(local->uploadChannels({channel(1, {message(10)}), channel(2, messagesWithIds(20, 90))})));
        // Pages count from 0. The 71 messages fill page 0 with 20 to 59 and leave 60 to 90 in page
        // 1, the one that is damaged.
        const QString page = ChatLocalDbKeys::messagePage(2, 1);
        ASSERT_TRUE(damage ? await(box->set(page, *damage)) : await(box->remove(page)));
        // Page 0 could still be read, but the channel is hidden whole: showing part of it would
        // leave an unnoticed gap in the conversation.
        EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{1}));
        const auto merged = await(local->updateChannelMessages(2, {message(91)}));
        ASSERT_TRUE(merged);
        EXPECT_EQ(*merged, ChatLocalDataSource::Merge::channelNotCached);

        // Storing the channel anew replaces everything it had. The single message fits in page 0,
        // so the damaged page 1 is removed and not merely left unused.
        ASSERT_TRUE(await(local->putChannels({channel(2, {message(91)})})));
        EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{1, 2}));
        EXPECT_EQ(messageIds(cached(2)), (std::vector<qint64>{91}));
        EXPECT_EQ(held(*box, ChatLocalDbKeys::messagePage(2, 1)), kAbsent) << "pages the channel no longer has are gone";
    }
}

// A page number no write gives (below zero, or past any count of pages) is damage: the channel is a miss,
// fetched again, and a merge into it reports it as not cached instead of counting on from that number.
TEST_F(ChatLocalDataSourceTest, APageNumberOutOfBoundsHidesItsChannelUntilItIsFetchedAgain)
{
    // Counting on from the largest number would overflow, 2^40 is a valid number but far beyond
    // any real count of pages, and -1 lies below the first page.
    for (const qint64 number : {std::numeric_limits<qint64>::max(), qint64(1) << 40, qint64(-1)}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(await(local->uploadChannels({channel(1, {message(10)}), channel(2, messagesWithIds(20, 59))})));
        Json record = held(*box, ChatLocalDbKeys::channel(2));
        ASSERT_EQ(record["message_pages"].size(), 1u) << "one full page";
        record["message_pages"][0]["page"] = number;
        ASSERT_TRUE(await(box->set(ChatLocalDbKeys::channel(2), record)));
        // A good copy of the page is stored under the odd number as well, so the page can be found
        // and read. The number alone must make the channel a miss.
        ASSERT_TRUE(await(box->set(ChatLocalDbKeys::messagePage(2, number), held(*box, ChatLocalDbKeys::messagePage(2, 0)))));

        EXPECT_EQ(idsOf(await(local->loadChannels())), (std::vector<qint64>{1}));
        // The message overflows the full page: a merge would number a new one.
        const auto merged = await(local->updateChannelMessages(2, {message(60)}));
        ASSERT_TRUE(merged);
        EXPECT_EQ(*merged, ChatLocalDataSource::Merge::channelNotCached);

        ASSERT_TRUE(await(local->putChannels({channel(2, {message(60)})})));
        EXPECT_EQ(messageIds(cached(2)), (std::vector<qint64>{60}));
        // The put also clears away the page under the impossible number, which would otherwise
        // stay in the box with nothing pointing to it.
        EXPECT_EQ(held(*box, ChatLocalDbKeys::messagePage(2, number)), kAbsent);
    }
}

TEST_F(ChatLocalDataSourceTest, TheLastMessageQueryIsStoredAsItsHash)
{
    const Json firstPage{{"limit", 60}, {"around", 0}};
    const QString key = ChatLocalDbKeys::lastMessageDomainKey(42);
    // The key is part of the stored data: with another spelling, the queries kept so far would no
    // longer be found.
    EXPECT_EQ(key, QStringLiteral("last_message_domain_42"));
    EXPECT_FALSE(await(local->doesMessageDomainExist(firstPage, key)));
    ASSERT_TRUE(await(local->set(key, firstPage, true)));
    EXPECT_TRUE(await(local->doesMessageDomainExist(firstPage, key)));
    // The limit is the same and the position differs, so the whole query has to match.
    EXPECT_FALSE(await(local->doesMessageDomainExist(Json{{"limit", 60}, {"before", 12}}, key)));
}

// A page from the server is kept with its query's hash, or neither is kept.
TEST_F(ChatLocalDataSourceTest, AMessagePageIsKeptWithItsQueryOrNotAtAll)
{
    ASSERT_TRUE(await(local->uploadChannels({channel(3, {message(4)})})));
    const Json query{{"limit", 30}, {"before", 9}};

    const auto missing = await(local->putMessagePage(77, {message(1)}, query));
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, ChatLocalDataSource::Merge::channelNotCached);
    // A query stored without its messages would later make the page look fetched, although nothing
    // of it is in the cache.
    EXPECT_EQ(held(*box, ChatLocalDbKeys::lastMessageDomainKey(77)), kAbsent);

    const auto merged = await(local->putMessagePage(3, {message(5), message(6)}, query));
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, ChatLocalDataSource::Merge::merged);
    EXPECT_EQ(messageIds(cached(3)), (std::vector<qint64>{4, 5, 6}));
    // Unlike updateChannelMessages(), which takes a flag for it, putMessagePage() marks the
    // channel's messages as loaded by itself.
    EXPECT_TRUE(cached(3).messagesLoaded);
    EXPECT_TRUE(await(local->doesMessageDomainExist(query, ChatLocalDbKeys::lastMessageDomainKey(3))));
}

} // namespace
} // namespace velmora::test
