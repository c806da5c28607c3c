// The channel list's rules: the order of the channels, which are drawn, the age of a last message,
// and what a card says (name, title, preview).
#include "core/common/models/message_model.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/pages/chat_channel_list.h"
#include "features/chat/presentation/widgets/chat_channel_card_rules.h"
#include "features/chat/utils/format_timestamp.h"
#include "features/chat/utils/sort_channels.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The signed-in person's partner id. me() returns a user with this id and messageAt names its
// author Amara, so a test makes a message the person's own by passing it as the author.
constexpr qint64 kMe = 4;

// Both dates take the same text, in the server's form such as "2026-03-05 12:00:00". Leaving out
// the author gives a message without one; an id other than kMe gives an author named Kwame,
// whatever the channel's members are called.
Message messageAt(qint64 id, const char* createDate, std::optional<qint64> author = std::nullopt)
{
    Message message;
    message.id = id;
    message.createDate = QString::fromLatin1(createDate);
    message.writeDate = QString::fromLatin1(createDate);
    if (author) {
        message.author = MessageAuthor{.id = *author, .name = *author == kMe ? QStringLiteral("Amara") : QStringLiteral("Kwame")};
    }
    return message;
}

// The defaults give a channel that has no last message and is not a bot. Name, members and message
// body stay unset here, and the tests that need them fill them in afterwards.
ChatChannel channel(qint64 id, const char* type, std::optional<Message> last = std::nullopt, bool bot = false)
{
    ChatChannel made;
    made.id = id;
    made.channelType = QString::fromLatin1(type);
    made.isBot = bot;
    made.lastMessage = std::move(last);
    return made;
}

// Reduces the channels to their ids, so that a whole order is compared at once and a failure
// prints two short lists of numbers.
std::vector<qint64> idsOf(const std::vector<ChatChannel>& channels)
{
    std::vector<qint64> ids;
    for (const ChatChannel& each : channels) {
        ids.push_back(each.id);
    }
    return ids;
}

// The rules compare the user with members and authors by partner id, so that id is the one thing
// set.
User me()
{
    User user;
    user.partner = Partner{.id = kMe};
    return user;
}

// The order has three levels: bots, then direct chats, then the rest, with the newest last message
// first inside a level. In the first case the bot's message of 1 February is the oldest and the
// group's of 5 March the newest, yet the result is 3, 2, 1, because the level outranks the date.
TEST(ChannelOrder, BotFirstThenDirectChatsThenTheNewestActivity)
{
    struct Case {
        const char* what;
        std::vector<ChatChannel> channels;
        std::vector<qint64> order;
    };
    const std::vector<Case> cases = {
        {"a bot before an older direct chat, which comes before a newer group",
         {channel(1, "channel", messageAt(10, "2026-03-05 12:00:00")), channel(2, "chat", messageAt(11, "2026-03-01 08:00:00")),
          channel(3, "chat", messageAt(12, "2026-02-01 08:00:00"), true)},
         {3, 2, 1}},
        {"a group with a message before one without",
         {channel(1, "channel"), channel(2, "channel", messageAt(10, "2026-01-01 00:00:00"))},
         {2, 1}},
        {"newest activity first, by the creation date's text",
         {channel(1, "channel", messageAt(10, "2026-03-05 09:00:00")), channel(2, "channel", messageAt(11, "2026-03-05 10:00:00")),
          channel(3, "channel", messageAt(12, "2025-12-31 23:59:59"))},
         {2, 1, 3}},
        {"a message without a creation date counts as the oldest",
         {channel(1, "channel", Message{.id = 10}), channel(2, "channel", messageAt(11, "2020-01-01 00:00:00"))},
         {2, 1}},
        {"channels that compare equal keep their order",
         {channel(5, "channel"), channel(4, "channel"), channel(6, "channel")},
         {5, 4, 6}},
        {"direct chats among themselves by activity too",
         {channel(1, "chat", messageAt(10, "2026-03-01 08:00:00")), channel(2, "chat", messageAt(11, "2026-03-02 08:00:00"))},
         {2, 1}},
    };
    // Taken by copy: sortChannels reorders the vector it is given, and the cases are const.
    for (Case each : cases) {
        sortChannels(each.channels);
        EXPECT_EQ(idsOf(each.channels), each.order) << each.what;
    }
}

// Two things hide a channel: being a bot, and holding the uuid of the user's own sub-channel. The
// sub-channel itself stays visible, since it is where that user's support conversation is listed.
TEST(ChannelOrder, TheAssistantAndASupportChannelWithTheUsersOwnAreNotDrawn)
{
    ChatChannel support = channel(1, "channel");
    support.userChannelUUID = QStringLiteral("sub-uuid");
    ChatChannel noSub = channel(2, "channel");
    // Channel 2 is built like channel 1 apart from its id and this empty text, so the pair shows
    // that the content of the uuid decides.
    noSub.userChannelUUID = QString();
    ChatChannel sub = channel(3, "channel");
    // The parent is a copy of the hidden support channel. Being hidden does not pass down: the
    // child is drawn although its parent is not.
    sub.parentChannel = std::make_shared<const ChatChannel>(support);
    EXPECT_FALSE(isChannelShown(support));
    // Same type as channel 5 below, which is drawn; the bot flag alone makes the difference.
    EXPECT_FALSE(isChannelShown(channel(4, "chat", std::nullopt, true)));
    EXPECT_TRUE(isChannelShown(noSub)) << "an empty sub-channel uuid names none";
    EXPECT_TRUE(isChannelShown(sub));
    EXPECT_TRUE(isChannelShown(channel(5, "chat")));
}

// The current time is passed in, so the expected ages do not depend on the clock of the machine or
// on its zone.
TEST(ChannelAge, TheAgeOfTheLastMessageInBothLanguages)
{
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    // Noon of 11 March 2026 in a zone nine hours east of UTC: 03:00 UTC.
    const QDateTime now(QDate(2026, 3, 11), QTime(12, 0), QTimeZone(9 * 3600));
    struct Case {
        const char* what;
        QString written; // a server time, UTC
        const char* english;
        const char* french;
    };
    // Ages are cut down to whole units, not rounded: from 3 March 04:00 to 11 March 03:00 UTC is 7
    // days and 23 hours, which reads "7d", and one hour more turns it into the date "3/3". Under a
    // minute, and for a time ahead of now, the text is "now". Unreadable input gives an empty text
    // instead of an error.
    const std::vector<Case> cases = {
        {"8 days ago on 3 March", QStringLiteral("2026-03-03 03:00:00"), "3/3", "3/3"},
        {"7 days and 23 hours ago", QStringLiteral("2026-03-03 04:00:00"), "7d", "7j"},
        {"exactly one day", QStringLiteral("2026-03-10 03:00:00"), "1d", "1j"},
        {"23 hours 59 minutes", QStringLiteral("2026-03-10 03:01:00"), "23h", "23h"},
        {"59 minutes", QStringLiteral("2026-03-11 02:01:00"), "59m", "59min"},
        {"one minute", QStringLiteral("2026-03-11 02:59:00"), "1m", "1min"},
        {"30 seconds", QStringLiteral("2026-03-11 02:59:30"), "now", "maintenant"},
        {"five minutes ahead", QStringLiteral("2026-03-11 03:05:00"), "now", "maintenant"},
        {"an empty text", QString(), "", ""},
        {"a text that is no time", QStringLiteral("yesterday"), "", ""},
    };
    for (const Case& each : cases) {
        // The last two cases expect "", which equals the result whether that is a null or an empty
        // QString, as Qt compares the two as equal.
        EXPECT_EQ(formatTimestamp(*english, each.written, now), QString::fromUtf8(each.english)) << each.what;
        EXPECT_EQ(formatTimestamp(*french, each.written, now), QString::fromUtf8(each.french)) << each.what;
    }
    // Past a week the day is the one of the zone shown: 22:00 UTC on 2 March is 3 March east of UTC.
    EXPECT_EQ(formatTimestamp(*english, QStringLiteral("2026-03-02 22:00:00"), now), QStringLiteral("3/3"));
}

// Variants are copied from two base channels, direct and team, and differ in the last message's
// body and attachments, so a changed result can be traced to that one difference.
TEST(ChannelCard, NameTitleAndPreview)
{
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    const User user = me();

    ChatChannel direct = channel(1, "chat", messageAt(10, "2026-03-05 12:00:00", 8));
    // Member 8 is called Ana while messageAt names author 8 Kwame. A title with Ana and a preview
    // with Kwame therefore come from different places.
    direct.members = {MessageAuthor{.id = kMe, .name = QStringLiteral("Amara")}, MessageAuthor{.id = 8, .name = QStringLiteral("Ana")}};
    // The markup must be gone from the preview: this body reads "See you tomorrow" on the card.
    direct.lastMessage->body = QStringLiteral("<p>See you <b>tomorrow</b></p>");
    direct.name = QStringLiteral("Ana");

    ChatChannel team = channel(2, "channel", messageAt(11, "2026-03-05 12:00:00", kMe));
    // The card keeps what stands before the dash, including the space: "Research - Team" becomes
    // "Research " as the name and "#Research " as the title.
    team.name = QStringLiteral("Research - Team");
    team.lastMessage->body = QStringLiteral("<p>Draft is up</p>");

    ChatChannel twoFiles = direct;
    // A body that is present but holds markup without text. In a direct chat the attachments are
    // then named instead, with their number from two upwards.
    twoFiles.lastMessage->body = QStringLiteral("<p><br></p>");
    twoFiles.lastMessage->attachments = {Attachment{.id = 1}, Attachment{.id = 2}};
    ChatChannel twoFilesInGroup = team;
    // Author 8 wrote this message, so in the group the preview starts with "Kwame: " and not "You:
    // ". The body's empty text follows, and the two attachments are not mentioned.
    twoFilesInGroup.lastMessage = twoFiles.lastMessage;

    ChatChannel nothing = direct;
    // No body at all, as opposed to the empty markup above. Without attachments this gives the "No
    // content available" text, and the kind stays text, because a message does exist.
    nothing.lastMessage->body.reset();

    ChatChannel oneFile = direct;
    oneFile.lastMessage->body.reset();
    oneFile.lastMessage->attachments = {Attachment{.id = 1}};

    // With the user as sole member there is no other person to name the chat after, and the title
    // falls back to "Unknown".
    ChatChannel alone = channel(3, "chat");
    alone.members = {MessageAuthor{.id = kMe, .name = QStringLiteral("Amara")}};

    ChatChannel sub = channel(4, "channel");
    sub.name = QStringLiteral("Velmora Support");

    struct Case {
        const char* what;
        ChatChannel channel;
        QString title;
        ChannelPreview::Kind kind;
        QString english;
        QString french;
    };
    using Kind = ChannelPreview::Kind;
    const std::vector<Case> cases = {
        {"a direct chat with Ana", direct, QStringLiteral("Ana"), Kind::text, QStringLiteral("See you tomorrow"),
         QStringLiteral("See you tomorrow")},
        {"the person's own message in a group", team, QStringLiteral("#Research "), Kind::text,
         QStringLiteral("You: Draft is up"), QStringLiteral("Vous\u00a0: Draft is up")},
        {"two attachments without text", twoFiles, QStringLiteral("Ana"), Kind::attachments, QStringLiteral("Attachment (2)"),
         QStringLiteral("Pièce jointe (2)")},
        {"one attachment without text", oneFile, QStringLiteral("Ana"), Kind::attachments, QStringLiteral("Attachment"),
         QStringLiteral("Pièce jointe")},
        {"the same files in a group: the author and nothing", twoFilesInGroup, QStringLiteral("#Research "), Kind::text,
         QStringLiteral("Kwame: "), QStringLiteral("Kwame\u00a0: ")},
        {"neither body nor attachment", nothing, QStringLiteral("Ana"), Kind::text, QStringLiteral("No content available"),
         QStringLiteral("Aucun contenu disponible")},
        {"a direct chat with nobody else", alone, QStringLiteral("Unknown"), Kind::noMessages, QStringLiteral("No messages yet"),
         QStringLiteral("Aucun message pour le moment")},
        {"a group without a dash and without messages", sub, QStringLiteral("#Velmora Support"), Kind::noMessages,
         QStringLiteral("No messages yet"), QStringLiteral("Aucun message pour le moment")},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(channelCardTitle(each.channel, user), each.title) << each.what;
        // The empty last argument means nobody is typing; a typing notice would replace the
        // preview that is checked here.
        const ChannelPreview inEnglish = channelPreview(*english, each.channel, user, {});
        EXPECT_EQ(inEnglish.kind, each.kind) << each.what;
        EXPECT_EQ(inEnglish.text, each.english) << each.what;
        EXPECT_EQ(channelPreview(*french, each.channel, user, {}).text, each.french) << each.what;
    }
    EXPECT_EQ(channelCardName(direct, user), QStringLiteral("Ana"));
    // The name is the title without its leading "#".
    EXPECT_EQ(channelCardName(team, user), QStringLiteral("Research "));
    EXPECT_TRUE(isAuthor(*team.lastMessage, user));
    EXPECT_FALSE(isAuthor(*direct.lastMessage, user));
    EXPECT_FALSE(isAuthor(*team.lastMessage, std::nullopt)) << "nobody signed in writes nothing";
}

// The typing notice wins over the last message, and it also appears in a channel that has no
// message yet, as the group here. A direct chat leaves out the name, since one other person is
// there; a group names the last one in the list.
TEST(ChannelCard, WhoIsTypingComesBeforeTheLastMessage)
{
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    ChatChannel direct = channel(1, "chat", messageAt(10, "2026-03-05 12:00:00", 8));
    ChatChannel group = channel(2, "channel");
    const std::vector<MessageAuthor> typing{MessageAuthor{.id = 8, .name = QStringLiteral("Louis")},
                                            MessageAuthor{.id = 9, .name = QStringLiteral("Chloé")}};
    EXPECT_EQ(channelPreview(*english, direct, me(), typing).text, QStringLiteral("typing..."));
    EXPECT_EQ(channelPreview(*french, direct, me(), typing).text, QStringLiteral("saisie..."));
    const ChannelPreview inGroup = channelPreview(*english, group, me(), typing);
    EXPECT_EQ(inGroup.kind, ChannelPreview::Kind::typing);
    EXPECT_EQ(inGroup.text, QStringLiteral("Chloé is typing...")) << "the last of the list";
    EXPECT_EQ(channelPreview(*french, group, me(), typing).text, QStringLiteral("Chloé est en train d'écrire..."));
    // A missing name leaves its place empty, so the text begins with the space that would follow
    // the name.
    EXPECT_EQ(channelPreview(*english, group, me(), {MessageAuthor{.id = 8}}).text, QStringLiteral(" is typing..."))
        << "a person without a name";
}


// Pushes go through apply as the socket would deliver them, and the test reads the outcome from
// the list's controller.
TEST(ChannelList, AChangedOlderMessageKeepsThePreviewAndThePlace)
{
    ChatChannelList list;
    list.setUser(me());
    ChatChannel direct = channel(1, "chat", messageAt(21, "2026-03-05 12:00:00", 8));
    // Messages run from older to newer here, so front() further down is message 20, the one that
    // is edited first.
    direct.messages = {messageAt(20, "2026-03-05 11:00:00", 8), *direct.lastMessage};
    ChatChannel group = channel(2, "channel", messageAt(30, "2026-03-05 13:00:00", 8));
    group.messages = {*group.lastMessage};
    // The group is added first and has the newer message, 13:00 against 12:00, yet the direct chat
    // is expected at index 0 because its level comes first.
    list.addChannels({group, direct});
    ASSERT_EQ(list.controller().itemCount(), 2);

    // Builds a notice that carries a partial message record, just the id and the body. Json::array
    // keeps the record inside a list, the shape in which the records of a model arrive.
    const auto change = [](qint64 id, const char* body) {
        return Json{{"message",
                     {{"type", "mail.record/insert"},
                      {"payload", {{"mail.message", Json::array({{{"id", id}, {"body", body}}})}}}}}};
    };
    list.apply(change(20, "<p>older, edited</p>"));
    const ChatChannel& after = list.controller().items().at(0);
    EXPECT_EQ(after.id, 1);
    EXPECT_EQ(after.lastMessage->id, 21) << "an edit of an older message is not the channel's news";
    EXPECT_EQ(after.messages.front().body, QStringLiteral("<p>older, edited</p>"));

    list.apply(change(21, "<p>latest, edited</p>"));
    // The items are fetched again after each apply, so the check does not rest on a reference
    // taken before it.
    EXPECT_EQ(list.controller().items().at(0).lastMessage->body, QStringLiteral("<p>latest, edited</p>"));
    EXPECT_EQ(list.controller().items().at(0).lastMessage->author->id, 8) << "the keys not pushed stay";

    // Notices that cannot be read change nothing and throw nothing.
    for (const Json& broken : {Json(nullptr), Json{{"message", "text"}}, Json{{"message", {{"type", "mail.record/insert"}, {"payload", 3}}}},
                               Json{{"message", {{"type", "mail.record/insert"}, {"payload", {{"mail.message", "x"}}}}}},
                               Json{{"message", {{"type", "discuss.channel/new_message"}, {"payload", {{"data", 7}}}}}}}) {
        // The broken notices fail at growing depth: no object, a text for the message, a number
        // for the payload, a text for the records, a number for the data. An exception from any of
        // them would fail the test here.
        list.apply(broken);
    }
    EXPECT_EQ(list.controller().items().at(0).lastMessage->id, 21);
    EXPECT_EQ(list.controller().itemCount(), 2);
}

} // namespace
} // namespace velmora::test
