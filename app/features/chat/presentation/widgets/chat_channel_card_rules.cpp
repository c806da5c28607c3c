/*
 * Works out the words of a channel card from the channel record, the person and those typing,
 * without keeping state or touching a widget. The title is built on the name, and the preview
 * takes the first case that applies: somebody typing, no last message, then the message itself.
 */
#include "features/chat/presentation/widgets/chat_channel_card_rules.h"

#include "core/utils/html_text.h"
#include "features/chat/l10n/chat_texts.h"

namespace velmora {

namespace {

// Empty when nobody is known or the person has no partner record; callers must treat that as "no
// id" rather than as a match.
std::optional<qint64> partnerIdOf(const std::optional<User>& user)
{
    return user && user->partner ? std::optional<qint64>(user->partner->id) : std::nullopt;
}

bool isDirectChat(const ChatChannel& channel)
{
    return channel.channelType == QLatin1StringView("chat");
}

} // namespace

QString channelCardName(const ChatChannel& channel, const std::optional<User>& user)
{
    if (isDirectChat(channel)) {
        const std::optional<qint64> own = partnerIdOf(user);
        for (const MessageAuthor& member : channel.members) {
            // With the person's id unknown, the first member that has an id is taken.
            if (member.id != own) {
                return member.name.value_or(QString());
            }
        }
        return MessageAuthor::skeleton().name.value_or(QString());
    }
    const QString name = channel.name.value_or(QString());
    // "Support-12" becomes "Support", a name without a dash is kept whole, and one that begins
    // with a dash becomes empty.
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    return dash < 0 ? name : name.left(dash);
}

bool isGroupChannel(const ChatChannel& channel)
{
    return channel.channelType == QLatin1StringView("channel");
}

QString channelCardTitle(const ChatChannel& channel, const std::optional<User>& user)
{
    const QString name = channelCardName(channel, user);
    return isGroupChannel(channel) ? QLatin1Char('#') + name : name;
}

bool isAuthor(const Message& message, const std::optional<User>& user)
{
    const std::optional<qint64> own = partnerIdOf(user);
    // All three parts are needed: an unknown person or a message without an author never counts as
    // the person's own.
    return own && message.author && message.author->id == *own;
}

ChannelPreview channelPreview(const ChatTexts& texts, const ChatChannel& channel, const std::optional<User>& user,
                              const std::vector<MessageAuthor>& typing)
{
    if (!typing.empty()) {
        // When several are typing, only the last entry of the list is named. A direct chat leaves
        // the name out, as the title already shows it.
        return {.kind = ChannelPreview::Kind::typing,
                .text = isDirectChat(channel) ? texts.chatCardTyping()
                                              : texts.chatCardIsTyping(typing.back().name.value_or(QString()))};
    }
    if (!channel.lastMessage) {
        return {.kind = ChannelPreview::Kind::noMessages, .text = texts.chatCardNoMessages()};
    }
    const Message& last = *channel.lastMessage;
    // One line: the body's line breaks and runs of blanks become single spaces.
    QString text = helpers::stripHtmlTags(last.body.value_or(QString())).simplified();
    if (isGroupChannel(channel)) {
        // The person's own message is marked with the "you" wording, another's with the author's
        // name, which is empty when the author or the name is missing.
        const QString author = isAuthor(last, user) ? texts.chatRoomYou()
                             : last.author          ? last.author->name.value_or(QString())
                                                    : QString();
        text = texts.chatCardAuthorPrefix(author) + text;
    }
    if (last.attachments.empty() || !text.isEmpty()) {
        return {.kind = ChannelPreview::Kind::text, .text = text.isEmpty() ? texts.chatCardNoContent() : text};
    }
    return {.kind = ChannelPreview::Kind::attachments, .text = texts.chatCardAttachments(int(last.attachments.size()))};
}

} // namespace velmora
