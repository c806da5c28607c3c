/*
 * Derives an updated copy of a channel and picks the avatar colour of a support channel.
 */
#include "core/common/entity/chat_channel.h"

namespace velmora {

ChatChannel ChatChannel::copyWith(std::vector<Message> newMessages, Changes changes) const
{
    ChatChannel copy = *this;
    copy.messages = std::move(newMessages);
    // An absent change means keep, so a copy can replace lastInterestDt or lastMessage but cannot
    // clear them.
    if (changes.lastInterestDt) {
        copy.lastInterestDt = std::move(changes.lastInterestDt);
    }
    if (changes.lastMessage) {
        copy.lastMessage = std::move(changes.lastMessage);
    }
    if (changes.messagesLoaded) {
        copy.messagesLoaded = *changes.messagesLoaded;
    }
    return copy;
}

QColor ChatChannel::getSupportAvatarColor(const ThemeColors& colors) const
{
    // The channel's own kind wins; the parent's is read only when there is none. Without a parent
    // the kind stays absent and equals none of the words below.
    const std::optional<QString> kind = supportType || !parentChannel ? supportType : parentChannel->supportType;
    if (kind == QLatin1StringView("payment")) {
        return QColor::fromRgba(0xFF0077B5);
    }
    if (kind == QLatin1StringView("customer")) {
        return QColor::fromRgba(0xFF1976D2);
    }
    if (kind == QLatin1StringView("research")) {
        return colors.success();
    }
    if (kind == QLatin1StringView("feedback")) {
        return colors.warning();
    }
    return colors.accent(); // "scholarship", no kind and anything else
}

} // namespace velmora
