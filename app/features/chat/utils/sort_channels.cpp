/*
 * Keeps the list's order in one comparison shared by both container overloads, and decides
 * separately which channels are drawn; sorting removes nothing.
 */
#include "features/chat/utils/sort_channels.h"

#include <algorithm>

namespace velmora {

namespace {

// Each test decides only when the two sides differ, otherwise the next one runs. Equal channels
// give false both ways, as std::stable_sort requires of a comparison. A last message without a
// date counts as the empty text and so comes after the dated ones.
bool comesBefore(const ChatChannel& a, const ChatChannel& b)
{
    if (a.isBot != b.isBot) {
        return a.isBot;
    }
    const bool aDirect = a.channelType == QLatin1StringView("chat");
    const bool bDirect = b.channelType == QLatin1StringView("chat");
    if (aDirect != bDirect) {
        return aDirect;
    }
    if (a.lastMessage.has_value() != b.lastMessage.has_value()) {
        return a.lastMessage.has_value();
    }
    if (!a.lastMessage) {
        return false;
    }
    // The server's "yyyy-MM-dd HH:mm:ss" texts sort as their times do.
    return a.lastMessage->createDate.value_or(QString()) > b.lastMessage->createDate.value_or(QString());
}

} // namespace

void sortChannels(std::vector<ChatChannel>& channels)
{
    std::stable_sort(channels.begin(), channels.end(), comesBefore);
}

void sortChannels(QList<ChatChannel>& channels)
{
    std::stable_sort(channels.begin(), channels.end(), comesBefore);
}

bool isChannelShown(const ChatChannel& channel)
{
    // A missing userChannelUUID is treated like an empty one and hides nothing.
    return !channel.isBot && channel.userChannelUUID.value_or(QString()).isEmpty();
}

} // namespace velmora
