#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/utils/json.h"

#include <vector>

namespace velmora {

// The channels of a discussion store answer ("mail/data", "discuss/channel/fetch"), in the order of its
// "discuss.channel" list, each joined with its messages, their authors, attachments and the messages
// they answer, its member partners and, for a sub-channel, its parent channel.
//
// Every message gets its author and attachments before any parent is looked up, so the message a reply
// answers is always complete, whichever channel of the answer it is in. An author or member the answer
// does not hold keeps its reference ({"id": n}). Throws json::ReadError for an answer of another shape
// (a list that is not a list, a message without "thread" or "author", a membership without "persona",
// a channel its reader refuses).
std::vector<ChatChannel> parseResponseToChannel(const Json& answer);

} // namespace velmora
