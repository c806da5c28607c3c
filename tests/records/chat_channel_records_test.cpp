/*
 * Checks how a chat channel is read from JSON, written back and copied, with most cases built by
 * small helpers that alter the sample channel. Reading drops entries that are no conversation,
 * sorts the messages by id and derives the last message from them. Writing has to undo what
 * reading changes, because the cache stores the written form and reads it again: that is why the
 * tests compare records before and after such a trip. Sub-channels need most care, since a child
 * takes its name from its parent, while the parent itself is read without messages or members.
 */
#include "chat_samples.h"
#include "form_rows.h"

#include "core/common/models/chat_channel_model.h"
#include "core/common/models/message_model.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

const auto kChannel = formOf<ChatChannelModel>();

// The defaults differ only in id, which is what the ordering tests look at. The body can be set to
// make a redirect notice.
Json messageForm(qint64 id, const char* body = "A message.")
{
    return with(samples::message(), {{"id", id}, {"body", body}, {"parentMessage", nullptr}});
}

// A channel whose messages are the given forms; its stored last message is left out (never read).
Json channelWith(Json messages)
{
    // With a null last_message in the input, a last message in the record can only have come from
    // the messages list.
    return with(samples::channel(), {{"messages", std::move(messages)}, {"last_message", nullptr}});
}

Json supportChild()
{
    // The parent is given in the form it is written in, with one null message and no members, so a
    // table row can use the same map as input and as expected output.
    Json parent = with(samples::channel(), {{"id", 40},
                                            {"name", "Payment support"},
                                            {"channel_type", "channel"},
                                            {"support_type", "payment"},
                                            {"is_support", true},
                                            {"messages", Json::array({nullptr})},
                                            {"members", Json::array()},
                                            {"last_message", nullptr}});
    // The child's own name differs from the parent's, so that a read which kept it would be
    // noticed.
    return with(samples::channel(), {{"name", "Amara Okafor"},
                                     {"parent_channel_id", 40},
                                     {"parentChannel", parent},
                                     {"is_bot", false},
                                     {"is_support", true}});
}

// What counts as empty depends on the field. False becomes null for texts such as uuid or
// description, but an empty text for name, and "yes" for is_editable becomes false instead of
// failing. from_message_id, mute_until_dt and parent_channel_id go through unchanged, so a parent
// id may be 40 or an object holding 40. The group flag, the bus id, members and messages must be
// present. In the research point row the input has no last message, yet the output has one,
// because it is derived from the messages.
INSTANTIATE_TEST_SUITE_P(
    ChatChannel, FormRows,
    ::testing::Values(
        FormRow{"server channel", kChannel, samples::channel(), samples::channel()},
        FormRow{"false for empty", kChannel,
                with(samples::channel(),
                     {{"uuid", false}, {"allow_public_upload", nullptr}, {"authorizedGroupFullName", false},
                      {"avatarCacheKey", false}, {"description", false}, {"fetchChannelInfoState", false},
                      {"is_editable", "yes"}, {"is_pinned", false}, {"last_interest_dt", false}, {"name", false},
                      {"is_bot", nullptr}, {"messages_loaded", false}, {"support_type", false},
                      {"user_subchannel_uuid", false}}),
                with(samples::channel(),
                     {{"uuid", nullptr}, {"allow_public_upload", false}, {"authorizedGroupFullName", nullptr},
                      {"avatarCacheKey", nullptr}, {"description", nullptr}, {"fetchChannelInfoState", nullptr},
                      {"is_editable", false}, {"is_pinned", false}, {"last_interest_dt", nullptr}, {"name", ""},
                      {"is_bot", false}, {"messages_loaded", false}, {"support_type", nullptr},
                      {"user_subchannel_uuid", nullptr}})},
        FormRow{"values kept as sent", kChannel,
                with(samples::channel(), {{"from_message_id", 4100},
                                          {"mute_until_dt", "2026-12-24 00:00:00"},
                                          {"parent_channel_id", Json{{"id", 40}}}}),
                with(samples::channel(), {{"from_message_id", 4100},
                                          {"mute_until_dt", "2026-12-24 00:00:00"},
                                          {"parent_channel_id", Json{{"id", 40}}}})},
        FormRow{"sub-channel of a support channel", kChannel, supportChild(),
                with(supportChild(), {{"name", "Payment support"}})},
        failingRow("no group flag", kChannel, without(samples::channel(), {"group_based_subscription"}),
                   "\"group_based_subscription\""),
        failingRow("text member count", kChannel, with(samples::channel(), {{"memberCount", "2"}}),
                   "\"memberCount\""),
        failingRow("false channel type", kChannel, with(samples::channel(), {{"channel_type", false}}),
                   "\"channel_type\""),
        failingRow("no need-action bus id", kChannel,
                   without(samples::channel(), {"message_needaction_counter_bus_id"}),
                   "\"message_needaction_counter_bus_id\""),
        failingRow("no members", kChannel, without(samples::channel(), {"members"}), "\"members\""),
        failingRow("member that is an id", kChannel, with(samples::channel(), {{"members", Json::array({7})}}),
                   "author"),
        failingRow("no messages", kChannel, without(samples::channel(), {"messages"}),
                   "\"messages\""),
        // The channel read fails with its first unreadable message, naming what is wrong with it.
        failingRow("message without a write date", kChannel,
                   channelWith(Json::array({messageForm(3), without(messageForm(5), {"write_date"})})),
                   "\"write_date\""),
        FormRow{"message with an integer research point value", kChannel,
                channelWith(Json::array({with(messageForm(3), {{"research_points", 10}})})),
                with(channelWith(Json::array({with(messageForm(3), {{"research_points", 10.0}})})),
                     {{"last_message", with(messageForm(3), {{"research_points", 10.0}})}})},
        failingRow("parent that is false", kChannel, with(samples::channel(), {{"parentChannel", false}}),
                   "\"parentChannel\""),
        failingRow("parent whose name is a number", kChannel,
                   with(supportChild(), {{"parentChannel", with(supportChild()["parentChannel"], {{"name", 5}})}}),
                   "\"name\"")),
    testName);

ChatChannel readChannel(const Json& json)
{
    return ChatChannelModel::fromJson(json);
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
std::vector<qint64> idsOf(const std::vector<Message>& messages)
{
    std::vector<qint64> ids;
    for (const Message& message : messages) {
        ids.push_back(message.id);
    }
    return ids;
}

// What the chat cache stores is what toJson writes; reading it back is what the cache read does.
ChatChannel throughTheCache(const ChatChannel& channel)
{
    return readChannel(ChatChannelModel::toJson(channel));
}

TEST(ChatChannelRecord, MessagesAreSortedByIdAndTheLastIsTheNewest)
{
    // The ids arrive as 7, 3, 5 and must come out as 3, 5, 7. The newest comes first in the input,
    // so taking the last entry before sorting would give 5.
    const ChatChannel channel = readChannel(channelWith(Json::array({messageForm(7), messageForm(3), messageForm(5)})));
    EXPECT_EQ(idsOf(channel.messages), (std::vector<qint64>{3, 5, 7}));
    ASSERT_TRUE(channel.lastMessage);
    EXPECT_EQ(channel.lastMessage->id, 7);
}

TEST(ChatChannelRecord, StoredLastMessageIsNeverRead)
{
    // The stored message has the higher id, 99 against 3, so it would win if it were considered at
    // all.
    const ChatChannel channel =
        readChannel(with(samples::channel(), {{"messages", Json::array({messageForm(3)})},
                                              {"last_message", messageForm(99)}}));
    ASSERT_TRUE(channel.lastMessage);
    EXPECT_EQ(channel.lastMessage->id, 3);
}

TEST(ChatChannelRecord, RedirectNoticesAndNullEntriesAreNoPartOfTheConversation)
{
    // The marker in the body is what makes a notice, whether inside a tag's class or as bare text.
    // Ids 4 and 6 go for that reason and the null entry is skipped, which leaves 2.
    const ChatChannel channel = readChannel(channelWith(Json::array(
        {messageForm(4, "<div class=\"o_channel_redirect\">Moved</div>"), nullptr, messageForm(2),
         // A notice is skipped before it is read, so a broken one spoils nothing.
         without(messageForm(6, "o_channel_redirect"), {"write_date"})})));
    EXPECT_EQ(idsOf(channel.messages), (std::vector<qint64>{2}));
}

TEST(ChatChannelRecord, CacheKeepsTheLastMessageOfAChannelWhosePageWasNeverLoaded)
{
    const ChatChannel loaded = readChannel(channelWith(Json::array({messageForm(3), messageForm(5)})));
    // Makes a channel as a list of conversations might hold it: no messages, but message 5 as its
    // last one and the page marked as not loaded.
    const ChatChannel summary = loaded.copyWith({}, {.lastMessage = loaded.lastMessage, .messagesLoaded = false});
    ASSERT_TRUE(summary.messages.empty());

    const ChatChannel cached = throughTheCache(summary);

    // Reading ignores last_message, so the last message can survive only by being written into the
    // messages list. It therefore comes back there too, and messagesLoaded staying false tells
    // this single entry from a loaded page.
    EXPECT_EQ(idsOf(cached.messages), (std::vector<qint64>{5}));
    ASSERT_TRUE(cached.lastMessage);
    // Compares the written forms, so a field lost on the way shows up even though the id still
    // matches.
    EXPECT_EQ(MessageModel::toJson(*cached.lastMessage), MessageModel::toJson(*loaded.lastMessage));
    EXPECT_FALSE(cached.messagesLoaded);
}

TEST(ChatChannelRecord, CacheKeepsAChannelWithoutAnyMessageEmpty)
{
    const ChatChannel empty = readChannel(channelWith(Json::array()));
    // An empty channel is written with one null entry rather than an empty list. The reader skips
    // null entries, so no message appears after the trip.
    EXPECT_EQ(ChatChannelModel::toJson(empty)["messages"], Json::array({nullptr}));

    const ChatChannel cached = throughTheCache(empty);
    EXPECT_TRUE(cached.messages.empty());
    EXPECT_FALSE(cached.lastMessage);
}

TEST(ChatChannelRecord, CacheKeepsAnUnsortedPageSorted)
{
    const ChatChannel loaded = readChannel(channelWith(Json::array({messageForm(9), messageForm(1)})));
    const ChatChannel cached = throughTheCache(loaded);
    EXPECT_EQ(idsOf(cached.messages), (std::vector<qint64>{1, 9}));
    EXPECT_EQ(cached.lastMessage->id, 9);
}

TEST(ChatChannelRecord, SubChannelTakesItsParentsNameAndReadsTheParentWithoutMessages)
{
    // The parent's own message list is broken: a parent is never read for its messages or members.
    Json child = supportChild();
    // In a channel read on its own, missing members are an error. The same gap in a parent must
    // not stop the child from being read.
    child["parentChannel"]["messages"] = "not a list";
    child["parentChannel"].erase("members");

    const ChatChannel channel = readChannel(child);

    EXPECT_EQ(channel.name, QStringLiteral("Payment support"));
    ASSERT_TRUE(channel.parentChannel);
    EXPECT_TRUE(channel.parentChannel->messages.empty());
    EXPECT_TRUE(channel.parentChannel->members.empty());
    EXPECT_FALSE(channel.parentChannel->lastMessage);
    EXPECT_EQ(channel.parentChannel->supportType, QStringLiteral("payment"));
    // Only the parent loses its messages; the child still has the one from the sample.
    EXPECT_EQ(channel.messages.size(), 1u);
}

TEST(ChatChannelRecord, SubChannelOfAParentWithoutANameHasNoName)
{
    Json child = supportChild();
    // The child does not fall back to the name in its own map when the parent has none.
    child["parentChannel"].erase("name");
    const ChatChannel channel = readChannel(child);
    EXPECT_EQ(channel.name, std::nullopt);
    // The parent itself reads with the empty name; the cache keeps the sub-channel without one all the same.
    EXPECT_EQ(channel.parentChannel->name, QString());
    // The trip works only if the parent's missing name is not written as the empty text its record
    // holds. Otherwise the child would come back with an empty name instead of none.
    EXPECT_EQ(throughTheCache(channel).name, std::nullopt);
}

// Each level of a sub-channel of a sub-channel goes by its parent's name, and keeps it through the cache:
// the parent's map is written with the name the child read from it.
TEST(ChatChannelRecord, SubChannelOfASubChannelKeepsEveryNameThroughTheCache)
{
    // Each record is named one level up. The maps say "Payment support" for the parent and
    // "Support" for the grandparent, so the child becomes "Payment support" and the parent
    // "Support". The grandparent has no parent of its own and keeps "Support".
    Json grandparent = with(supportChild()["parentChannel"], {{"id", 30}, {"name", "Support"}});
    Json parent = with(supportChild()["parentChannel"], {{"parent_channel_id", 30}, {"parentChannel", grandparent}});
    const ChatChannel channel = readChannel(with(supportChild(), {{"parentChannel", parent}}));
    ASSERT_TRUE(channel.parentChannel && channel.parentChannel->parentChannel);
    EXPECT_EQ(channel.name, QStringLiteral("Payment support"));
    EXPECT_EQ(channel.parentChannel->name, QStringLiteral("Support"));
    EXPECT_EQ(channel.parentChannel->parentChannel->name, QStringLiteral("Support"));

    const Json written = ChatChannelModel::toJson(channel);
    // The parent's record now says "Support", but its map must still say "Payment support". If the
    // record's name were written, the next read would call the child "Support", and names would
    // move down a level with each trip.
    EXPECT_EQ(written["parentChannel"]["name"], "Payment support");
    EXPECT_EQ(written["parentChannel"]["parentChannel"]["name"], "Support");
    // The second trip shows that the written form is stable: a name that shifts only on a later
    // read would pass a single trip.
    for (const ChatChannel& cached : {throughTheCache(channel), throughTheCache(throughTheCache(channel))}) {
        EXPECT_EQ(cached.name, channel.name);
        EXPECT_EQ(cached.parentChannel->name, channel.parentChannel->name);
        EXPECT_EQ(ChatChannelModel::toJson(cached), written);
    }
}

TEST(ChatChannelRecord, CopyWithReplacesTheMessagesAndKeepsWhatIsNotGiven)
{
    const ChatChannel channel = readChannel(samples::channel());
    const std::vector<Message> newer{MessageModel::fromJson(messageForm(8))};

    // Without options only the messages are replaced. The last message stays 4211 although the new
    // list holds only message 8, so a caller who wants them to agree has to pass lastMessage as
    // well.
    const ChatChannel kept = channel.copyWith(newer);
    EXPECT_EQ(idsOf(kept.messages), (std::vector<qint64>{8}));
    EXPECT_EQ(kept.lastMessage->id, 4211) << "the last message is not recomputed";
    EXPECT_EQ(kept.lastInterestDt, channel.lastInterestDt);
    EXPECT_TRUE(kept.messagesLoaded);
    // Comparing the written forms without the messages covers the remaining written fields, so one
    // forgotten in copyWith would be found here.
    EXPECT_EQ(without(ChatChannelModel::toJson(kept), {"messages"}),
              without(ChatChannelModel::toJson(channel), {"messages"}));

    // Options that are given replace the old values, and false for messagesLoaded counts as given
    // rather than as left out. The name has no option here and is kept.
    const ChatChannel changed = channel.copyWith(
        newer,
        {.lastInterestDt = QStringLiteral("2026-12-02 09:00:00"), .lastMessage = newer[0], .messagesLoaded = false});
    EXPECT_EQ(changed.lastInterestDt, QStringLiteral("2026-12-02 09:00:00"));
    EXPECT_EQ(changed.lastMessage->id, 8);
    EXPECT_FALSE(changed.messagesLoaded);
    EXPECT_EQ(changed.name, channel.name);
}

TEST(ChatChannelRecord, SupportAvatarColourFollowsTheSupportKindOrTheParents)
{
    const StatusColors status{.success = QColor::fromRgba(0xFF00AA00), .warning = QColor::fromRgba(0xFFAA5500),
                              .accent = QColor::fromRgba(0xFF7700AA)};
    const ThemeColors themed{.primary = QColor::fromRgba(0xFF3344CC), .onPrimary = Qt::white, .status = status};
    // No status colours are set, which brings out the fallbacks in the last column of the table.
    const ThemeColors plain{.primary = QColor::fromRgba(0xFF3344CC), .onPrimary = Qt::white};

    // Payment and customer have fixed colours in both themes. Research and feedback take the
    // success and warning colours and have fixed fallbacks without them. An unknown kind or none
    // takes the accent, or the primary colour if the theme has no status colours.
    const struct {
        std::optional<QString> kind;
        QRgb themedColour;
        QRgb plainColour;
    } rows[] = {
        {QStringLiteral("payment"), 0xFF0077B5, 0xFF0077B5},
        {QStringLiteral("customer"), 0xFF1976D2, 0xFF1976D2},
        {QStringLiteral("research"), 0xFF00AA00, 0xFF43A047},
        {QStringLiteral("feedback"), 0xFFAA5500, 0xFFFF9800},
        {QStringLiteral("scholarship"), 0xFF7700AA, 0xFF3344CC},
        {std::nullopt, 0xFF7700AA, 0xFF3344CC},
    };
    for (const auto& row : rows) {
        // Only the kind is set, so there is no parent whose kind could decide the colour.
        const ChatChannel channel{.supportType = row.kind};
        const std::string kind = row.kind.value_or(QStringLiteral("none")).toStdString();
        EXPECT_EQ(channel.getSupportAvatarColor(themed).rgba(), row.themedColour) << kind;
        EXPECT_EQ(channel.getSupportAvatarColor(plain).rgba(), row.plainColour) << kind;
    }

    // Without a kind of its own, the sub-channel uses the parent's "payment" and gets 0xFF0077B5,
    // not the accent that a channel without a parent would get.
    const ChatChannel subChannel = readChannel(with(supportChild(), {{"support_type", nullptr}}));
    EXPECT_EQ(subChannel.getSupportAvatarColor(themed).rgba(), 0xFF0077B5u);
    // The child's own kind comes before the parent's: "feedback" gives the warning colour although
    // the parent is still "payment".
    const ChatChannel ownKind = readChannel(with(supportChild(), {{"support_type", "feedback"}}));
    EXPECT_EQ(ownKind.getSupportAvatarColor(themed).rgba(), 0xFFAA5500u);
}

} // namespace
} // namespace velmora::test
