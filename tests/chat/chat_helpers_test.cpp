// The chat's small helpers: who is typing, the placeholder channel, avatar addresses, the edited marker.
#include "features/chat/utils/chat_helpers.h"

#include "core/utils/json_reading.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Checks helpers that turn plain values into plain values: hand-built typing notices, channels and
// message bodies go in, and the result is compared at once. A typing notice is two lists joined by
// the persona's id, the channel memberships from member() and the people from person(). The people
// found are reduced to ids by idsOf(), so one comparison covers both who is listed and in what
// order. The tests share no state.
Json member(qint64 channel, qint64 partner, bool typing)
{
    return Json{{"id", partner * 10},
                {"isTyping", typing},
                {"thread", {{"id", channel}, {"model", "discuss.channel"}}},
                {"persona", {{"id", partner}, {"type", "partner"}}}};
}

Json person(qint64 id, const char* name)
{
    return Json{{"id", id}, {"name", name}, {"im_status", "online"}};
}

std::vector<qint64> idsOf(const std::vector<MessageAuthor>& people)
{
    std::vector<qint64> ids;
    for (const MessageAuthor& author : people) {
        ids.push_back(author.id);
    }
    return ids;
}

TEST(ChatHelpers, TypingPartnersAreThoseOfTheChannelButTheUser)
{
    // The two lists run in opposite orders, so the answer shows which one it follows. Partner 9
    // types in channel 6 and partner 11 is not typing; both have a person record, so they must be
    // dropped by the membership's thread and flag.
    const Json payload{{"discuss.channel.member", Json::array({member(5, 4, true), member(5, 8, true), member(6, 9, true),
                                                               member(5, 11, false)})},
                       {"res.partner", Json::array({person(11, "Kwame"), person(9, "Chloé"), person(8, "Louis"),
                                                    person(4, "Amara")})}};
    EXPECT_EQ(idsOf(updatePartnersTyping(payload, 5, 4)), (std::vector<qint64>{8}));
    // With no user given nobody is left out, and 8 comes before 4 as in the people's list,
    // although the memberships name 4 first.
    EXPECT_EQ(idsOf(updatePartnersTyping(payload, 5, std::nullopt)), (std::vector<qint64>{8, 4})) << "in partner order";
    EXPECT_TRUE(updatePartnersTyping(payload, 7, 4).empty());
    // A notice without a membership list means that nobody is typing; it is not an error.
    EXPECT_TRUE(updatePartnersTyping(Json{{"res.partner", Json::array({person(8, "Louis")})}}, 5, 4).empty());
    const Json ownOnly{{"discuss.channel.member", Json::array({member(5, 4, true)})},
                       {"res.partner", Json::array({person(4, "Amara")})}};
    EXPECT_TRUE(updatePartnersTyping(ownOnly, 5, 4).empty());
}

TEST(ChatHelpers, TypingNoticesOfAnotherShapeFail)
{
    Json withoutPersona = member(5, 8, true);
    withoutPersona.erase("persona");
    // A missing list is allowed, but a list of the wrong kind is not. The second case has no
    // membership to look up and must still fail on its people.
    const Json broken[] = {
        Json{{"discuss.channel.member", Json::object()}},
        Json{{"discuss.channel.member", Json::array()}, {"res.partner", "Louis"}},
        Json{{"discuss.channel.member", Json::array({withoutPersona})}},
    };
    for (const Json& payload : broken) {
        EXPECT_THROW(updatePartnersTyping(payload, 5, 4), json::ReadError) << payload.dump();
    }
}

TEST(ChatHelpers, AvatarAddressesNameTheChannelOrThePerson)
{
    const QString base = QStringLiteral("https://erp.example.org");
    ChatChannel group;
    group.id = 12;
    group.channelType = QStringLiteral("channel");
    EXPECT_EQ(getChatAvatarUrl(base, group, std::nullopt, QStringLiteral("abc")),
              QStringLiteral("https://erp.example.org/api/content/discuss.channel/12/avatar_128?unique=abc"));
    ChatChannel sub = group;
    sub.id = 13;
    // A channel with a parent takes the parent's picture: the address holds 12, not its own 13.
    sub.parentChannel = std::make_shared<const ChatChannel>(group);
    EXPECT_EQ(getChatAvatarUrl(base, sub, std::nullopt, std::nullopt),
              QStringLiteral("https://erp.example.org/api/content/discuss.channel/12/avatar_128"));

    ChatChannel direct;
    direct.id = 20;
    direct.channelType = QStringLiteral("chat");
    // A direct chat shows the other member: for user 4 that is 8. Without a user there is nobody
    // to leave out, and the first member, 4, is taken.
    direct.members = {MessageAuthor{.id = 4}, MessageAuthor{.id = 8}};
    User user;
    user.partner = Partner{.id = 4};
    const QString other = QStringLiteral("https://erp.example.org/api/content/res.partner/8/avatar_128");
    EXPECT_EQ(getChatAvatarUrl(base, direct, user, std::nullopt), other);
    EXPECT_EQ(getChatAvatarUrl(base, direct, user, QString()), other) << "an empty key adds nothing";
    EXPECT_EQ(getChatAvatarUrl(base, direct, std::nullopt, std::nullopt),
              QStringLiteral("https://erp.example.org/api/content/res.partner/4/avatar_128"));
    // A given author goes before the channel, even for a group.
    const MessageAuthor author{.id = 31};
    EXPECT_EQ(getChatAvatarUrl(base, group, user, std::nullopt, &author),
              QStringLiteral("https://erp.example.org/api/content/res.partner/31/avatar_128"));
}

TEST(ChatHelpers, ThePlaceholderChannelAndTheEditedMarker)
{
    // The box tests build their channels on this one, so a change to its values reaches them too.
    const ChatChannel skeleton = getSkeletonChannel();
    EXPECT_EQ(skeleton.name, QStringLiteral("Student Community"));
    EXPECT_EQ(skeleton.memberCount, 4);
    EXPECT_EQ(skeleton.messageNeedactionCounterBusId, 1896);
    EXPECT_TRUE(skeleton.isPinned && skeleton.groupBasedSubscription && skeleton.isEditable);
    EXPECT_TRUE(skeleton.lastMessage.has_value());
    EXPECT_TRUE(skeleton.messages.empty() && skeleton.members.empty());

    EXPECT_FALSE(messageEdited(std::nullopt));
    EXPECT_FALSE(messageEdited(QStringLiteral("<p>Hello</p>")));
    EXPECT_TRUE(messageEdited(QStringLiteral("<p>Hello</p><span class=\"o-mail-Message-edited\"></span>")));
}

} // namespace
} // namespace velmora::test
