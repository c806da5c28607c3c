// Joining a discussion store answer into channels: messages, authors, attachments, replies, members and
// parent channels.
#include "features/chat/utils/parse_response_to_channel.h"

#include "core/utils/json_reading.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "async.h"
#include "research_testbed.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora::test {
namespace {

// A parent of false means the channel has none; a sub-channel passes an object holding its
// parent's id and model.
Json channel(qint64 id, const char* name, Json parent = false)
{
    return Json{{"id", id}, {"name", name}, {"channel_type", "channel"}, {"create_uid", 2}, {"group_based_subscription", false},
                {"memberCount", 2}, {"message_needaction_counter", 0}, {"message_needaction_counter_bus_id", 0},
                {"parent_channel_id", std::move(parent)}};
}

// The parent is false for a message that answers nothing, or the id of the message answered. The
// channel's id is written twice, in thread and in res_id.
Json message(qint64 id, qint64 channel, qint64 author, Json parent = false, Json attachments = Json::array())
{
    return Json{{"id", id}, {"body", "<p>text</p>"}, {"thread", {{"id", channel}, {"model", "discuss.channel"}}},
                {"author", {{"id", author}, {"type", "partner"}}}, {"attachment_ids", std::move(attachments)},
                {"parentMessage", std::move(parent)}, {"res_id", channel}, {"write_date", "2026-12-01 10:00:00"}};
}

Json partner(qint64 id, const char* name)
{
    return Json{{"id", id}, {"name", name}};
}

Json membership(qint64 channel, qint64 partner)
{
    // The id is made from both parts, so channel 2 and partner 7 give 207; ids stay distinct as
    // long as partner ids are below 100.
    return Json{{"id", channel * 100 + partner}, {"thread", {{"id", channel}}}, {"persona", {{"id", partner}}}};
}

TEST(ParseResponseToChannel, ChannelsAreJoinedInTheAnswersOrder)
{
    // An answer without any channel list is valid and gives no channels, rather than an error.
    EXPECT_TRUE(parseResponseToChannel(Json::object()).empty());
    // Channel 2 stands before channel 1, and attachment 5 and message 99 are referred to but
    // absent, to test order and dangling references together.
    const Json answer{
        {"discuss.channel", Json::array({channel(2, "Group"), channel(1, "Other")})},
        {"discuss.channel.member", Json::array({membership(2, 7), membership(2, 9), membership(1, 7)})},
        // A reply in channel 2 answers a message of channel 1, which comes later in the answer.
        {"mail.message", Json::array({message(20, 2, 7, 10), message(21, 2, 9, 99, Json::array({5, 7})),
                                      message(10, 1, 9, false, Json::array({7}))})},
        {"res.partner", Json::array({partner(7, "Amara"), partner(9, "Louis")})},
        {"ir.attachment", Json::array({Json{{"id", 7}, {"name", "a.pdf"}, {"mimetype", "application/pdf"},
                                            {"type", "binary"}, {"size", 3}, {"checksum", "x"}}})},
    };
    const std::vector<ChatChannel> channels = parseResponseToChannel(answer);
    ASSERT_EQ(channels.size(), 2u);
    // The answer's order is kept; sorting by id would put channel 1 first.
    EXPECT_EQ(channels[0].id, 2);
    ASSERT_EQ(channels[0].messages.size(), 2u);
    const Message& reply = channels[0].messages[0];
    // Message 20 names message 10, which is read later and belongs to another channel, so parents
    // can be resolved only across the whole answer.
    ASSERT_TRUE(reply.parentMessage);
    // The parent comes with its own author and attachment filled in: partner 9 is Louis, and
    // attachment 7 is the one it carries.
    EXPECT_EQ(reply.parentMessage->author->name, QStringLiteral("Louis")) << "the parent is complete";
    EXPECT_EQ(reply.parentMessage->attachments.size(), 1u);
    EXPECT_FALSE(channels[0].messages[1].parentMessage) << "a parent outside the answer is none";
    // The message lists attachments 5 and 7; 5 is not in the answer and is left out without an
    // error.
    EXPECT_EQ(channels[0].messages[1].attachments.size(), 1u) << "only the attachments the answer holds";
    ASSERT_EQ(channels[0].members.size(), 2u);
    EXPECT_EQ(channels[0].members[1].name, QStringLiteral("Louis"));
    EXPECT_EQ(channels[1].lastMessage->id, 10);
}

TEST(ParseResponseToChannel, SubChannelsCarryTheirParentAndItsName)
{
    const Json parentRef{{"id", 1}, {"model", "discuss.channel"}};
    // The sub-channel precedes its parent here, so the link cannot depend on the parent having
    // been read first.
    const Json answer{{"discuss.channel", Json::array({channel(3, "Support - Amara", parentRef), channel(1, "Support")})},
                      {"discuss.channel.member", Json::array({membership(3, 44)})}};
    const std::vector<ChatChannel> channels = parseResponseToChannel(answer);
    ASSERT_EQ(channels.size(), 2u);
    ASSERT_TRUE(channels[0].parentChannel);
    EXPECT_EQ(channels[0].parentChannel->id, 1);
    // The sub-channel's own name, "Support - Amara", gives way to the parent's.
    EXPECT_EQ(channels[0].name, QStringLiteral("Support"));
    ASSERT_EQ(channels[0].members.size(), 1u);
    // No partner record comes with this answer, so the member's id can only stem from the
    // membership's persona.
    EXPECT_EQ(channels[0].members[0].id, 44) << "a member the answer lacks keeps its reference";
    const std::vector<ChatChannel> orphan =
        parseResponseToChannel(Json{{"discuss.channel", Json::array({channel(3, "Support - Amara", parentRef)})}});
    // When the parent is not in the answer the sub-channel is still returned, just without a
    // parent.
    EXPECT_FALSE(orphan[0].parentChannel);
}

TEST(ParseResponseToChannel, AnswersOfAnotherShapeFail)
{
    Json withoutThread = message(1, 2, 7);
    withoutThread.erase("thread");
    // In turn: a list instead of a map, a map where the channel list belongs, a message without
    // its thread, a member without its persona, and a channel holding nothing but an id given as
    // text. Missing records are tolerated, but malformed ones must fail the whole answer.
    const Json broken[] = {
        Json::array(),
        Json{{"discuss.channel", Json::object()}},
        Json{{"discuss.channel", Json::array({channel(2, "G")})}, {"mail.message", Json::array({withoutThread})}},
        Json{{"discuss.channel", Json::array({channel(2, "G")})},
             {"discuss.channel.member", Json::array({Json{{"thread", {{"id", 2}}}}})}},
        Json{{"discuss.channel", Json::array({Json{{"id", "2"}}})}},
    };
    for (const Json& answer : broken) {
        // The dumped answer in the failure text tells which of the shapes was let through.
        EXPECT_THROW(parseResponseToChannel(answer), json::ReadError) << answer.dump();
    }
}

TEST(ParseResponseToChannel, TheStandInsChannelsReadWhole)
{
    ResearchTestbed bed;
    // Signing in comes first because the channels are requested for a signed-in person.
    bed.signInDemoUser();
    ChatRemoteDataSourceImpl remote(bed.service);
    const std::vector<ChatChannel> channels = parseResponseToChannel(await(remote.getChannels()));
    // A multiset, because two channels bear the name Velmora Support and a plain set would merge
    // them.
    std::multiset<QString> names;
    for (const ChatChannel& channel : channels) {
        names.insert(channel.name.value_or(QString()));
    }
    // The own sub-channel carries its support channel's name.
    ASSERT_EQ(names, (std::multiset<QString>{"Ovik", "Research Methods Circle", "Louis Martin", "Velmora Support",
                                             "Velmora Support", "Velmora Announcements", "Thesis Writing Group"}))
        << "assistant, group, direct chat, support channel, own sub-channel, the announcements channel and a group "
           "without messages";
    int subChannels = 0;
    for (const ChatChannel& channel : channels) {
        // The writing group is the one channel without messages, so it alone must lack a last
        // message.
        const bool written = channel.name != QStringLiteral("Thesis Writing Group");
        EXPECT_EQ(channel.lastMessage.has_value(), written) << channel.id;
        EXPECT_FALSE(channel.members.empty());
        if (channel.parentChannel) {
            ++subChannels;
            EXPECT_EQ(channel.name, QStringLiteral("Velmora Support"));
        }
    }
    // Guards the check inside the loop, which would pass unnoticed if no channel had a parent.
    EXPECT_EQ(subChannels, 1);
}

} // namespace
} // namespace velmora::test
