/*
 * Checks how a chat message becomes a notification: its title, its one-line plain body, and the
 * payload that lets the channel be found again. Two small builders make the message, and each test
 * hands it to newMessageNotification with an optional channel id and one language's texts, then
 * compares the returned fields.
 */
#include "core/common/cubits/new_message_notification.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The id 42 and the body are fixed because the payload test expects 42 and "Hi" back; tests of
// other bodies overwrite the field.
Message messageBy(std::optional<MessageAuthor> author, std::optional<QString> recordName = std::nullopt)
{
    Message message;
    message.id = 42;
    message.author = std::move(author);
    message.recordName = std::move(recordName);
    message.body = QStringLiteral("<p>Hi</p>");
    return message;
}

MessageAuthor named(std::optional<QString> name)
{
    return MessageAuthor{.id = 7, .name = std::move(name)};
}

TEST(NewMessageNotification, TitleIsTheAuthorsNameOrNewMessage)
{
    const auto english = lookupAppLocalizations(u"en");
    struct Case {
        const char* name;
        Message message;
        QString title;
    };
    // A name is trimmed, and a missing author or name gives the translated fallback. A name that
    // is present but blank gives the fallback only if the message has a record name, and an empty
    // title otherwise. The record name itself never becomes the title here.
    const std::vector<Case> cases = {
        {"named author", messageBy(named(QStringLiteral("  Ada Lovelace "))), QStringLiteral("Ada Lovelace")},
        {"no author", messageBy(std::nullopt), QStringLiteral("New message")},
        {"author without a name", messageBy(named(std::nullopt)), QStringLiteral("New message")},
        {"empty name, named record", messageBy(named(QStringLiteral(" ")), QStringLiteral("Support")),
         QStringLiteral("New message")},
        {"empty name, no record name", messageBy(named(QString())), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newMessageNotification(c.message, 5, *english).title, c.title) << c.name;
    }
    // The fallback comes from the texts passed in, so the same message reads differently in
    // French.
    EXPECT_EQ(newMessageNotification(messageBy(std::nullopt), 5, *lookupAppLocalizations(u"fr")).title,
              "Nouveau message");
}

TEST(NewMessageNotification, PayloadNamesTheChannelWhenItIsKnown)
{
    const auto texts = lookupAppLocalizations(u"en");
    const MessageNotification inChannel = newMessageNotification(messageBy(named(QStringLiteral("Ada"))), 5, *texts);
    // Compared as text, so member order and the lack of spaces count too.
    EXPECT_EQ(inChannel.payload, QStringLiteral(R"({"type":"chat","channelId":5,"messageId":42})"));
    EXPECT_EQ(inChannel.messageId, 42);
    EXPECT_EQ(inChannel.channelId, 5);
    EXPECT_EQ(inChannel.body, "Hi");

    const MessageNotification noChannel =
        newMessageNotification(messageBy(named(QStringLiteral("Ada"))), std::nullopt, *texts);
    // Without a channel there is no payload at all, not one with a null channelId.
    EXPECT_EQ(noChannel.payload, std::nullopt);
    EXPECT_EQ(noChannel.channelId, std::nullopt);
}

TEST(NewMessageNotification, BodyIsPlainTextOnOneLine)
{
    const auto texts = lookupAppLocalizations(u"en");
    // Fences go together with their language word, and the report marker is dropped. Tags that
    // appear only after entities are decoded go as well, yet a bare less-than sign in a formula or
    // comparison has to stay.
    const std::pair<const char*, const char*> cases[] = {
        {"<p>```markdown\nHello  world\n```</p>", "Hello world"},
        {"<p>p &lt; 0.05 and n &gt; 30</p>", "p < 0.05 and n > 30"},
        {"<p>\\(x<y\\)</p>", "\\(x<y\\)"},
        {"<p>RESEARCH_REPORT ready:</p>\n<ul><li>one</li>\n<li>two</li></ul>", "ready: one two"},
        {"<p>&lt;b&gt;escaped tag&lt;/b&gt;</p>", "escaped tag"},
        {"", ""},
    };
    for (const auto& [html, body] : cases) {
        Message message = messageBy(named(QStringLiteral("Ada")));
        message.body = QString::fromUtf8(html);
        EXPECT_EQ(newMessageNotification(message, 5, *texts).body, QString::fromUtf8(body)) << html;
    }
    Message withoutBody = messageBy(named(QStringLiteral("Ada")));
    // An absent body gives an empty text, as an empty one does.
    withoutBody.body.reset();
    EXPECT_EQ(newMessageNotification(withoutBody, 5, *texts).body, "");
}

} // namespace
} // namespace velmora
