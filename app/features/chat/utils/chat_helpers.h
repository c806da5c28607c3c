#pragma once

// Small helpers of the chat screens: who is typing, the channel list's placeholder row, avatar
// addresses and the edited marker of a message.

#include "core/common/entity/chat_channel.h"
#include "core/common/entity/message_author.h"
#include "core/common/entity/user.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The people typing in the channel as a pushed "mail.record/insert" payload tells it: the partners
// of the members of that channel whose "isTyping" is true, the user excepted, in the order of the
// payload's "res.partner" list. The complete set: a caller replaces its list with it. Throws
// json::ReadError when a list is not a list or a typing member has no "persona" map.
std::vector<MessageAuthor> updatePartnersTyping(const Json& payload, qint64 channelId,
                                                std::optional<qint64> userPartnerId);

// The placeholder channel of the channel list's loading rows.
ChatChannel getSkeletonChannel();

// The avatar address of a channel, or of a person in it: a group's own picture (its parent's for a
// sub-channel), else the other person of a direct chat, or `author` when given. `baseUrl` is the
// server's address; a non-empty cache key is added as "?unique=". A direct chat with nobody but the
// user gives the user's own picture.
QString getChatAvatarUrl(const QString& baseUrl, const ChatChannel& channel, const std::optional<User>& user,
                         const std::optional<QString>& cacheKey, const MessageAuthor* author = nullptr);

// Whether the body carries the server's "edited" marker.
bool messageEdited(const std::optional<QString>& body);

} // namespace velmora
