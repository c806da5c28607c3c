#pragma once

// What one card of the channel list says: its name and title, the line under it and whether the
// last message is the person's own. Plain rules over the records, so the card only paints them.

#include "core/common/entity/chat_channel.h"
#include "core/common/entity/message_author.h"
#include "core/common/entity/user.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class ChatTexts;

// A direct chat: the first member who is not the person ("Unknown" when there is none); any other
// channel: its name up to the first "-" (a support sub-channel carries its parent's name).
QString channelCardName(const ChatChannel& channel, const std::optional<User>& user);

// Whether the card marks a group: "#" before the name and the group chip after it.
bool isGroupChannel(const ChatChannel& channel);

// The name as the title line shows it: "#" and the name for a group, the name alone otherwise.
QString channelCardTitle(const ChatChannel& channel, const std::optional<User>& user);

// Whether the person wrote the message.
bool isAuthor(const Message& message, const std::optional<User>& user);

// The line under the title.
struct ChannelPreview {
    enum class Kind {
        typing,      // the notice, with three dots before it
        noMessages,  // the channel has no last message
        text,        // the last message's text (or that it has none), on one line
        attachments, // a paperclip and the count of attachments of a message without text
    };
    Kind kind = Kind::text;
    QString text;
};

// The preview of the channel while `typing` are typing in it.
ChannelPreview channelPreview(const ChatTexts& texts, const ChatChannel& channel, const std::optional<User>& user,
                              const std::vector<MessageAuthor>& typing);

} // namespace velmora
