#pragma once

// The order and the selection of the channel list.

#include "core/common/entity/chat_channel.h"

#include <QList>

#include <vector>

namespace velmora {

// Orders the channels as the list shows them: a bot channel before any other, then direct chats
// ("chat") before every other type, then channels with a last message before those without, newest
// activity first (the last message's "create_date" compared as text). Channels that compare equal
// keep their order, so a repeated sort moves nothing.
void sortChannels(std::vector<ChatChannel>& channels);
void sortChannels(QList<ChatChannel>& channels);

// Whether the list draws the channel: never the assistant's channel, nor a support channel that has
// the person's own sub-channel (the sub-channel, which carries the support channel's name, stands
// in its place).
bool isChannelShown(const ChatChannel& channel);

} // namespace velmora
