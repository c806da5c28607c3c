#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/common/entity/message.h"
#include "core/data/base_local_data_source.h"

#include <optional>
#include <vector>

namespace velmora {

// The chat box: the person's channels, each under its own key with the messages seen so far (in pages of
// their own), the list of their ids, whether that list came from a full read, and per channel the last
// message query the server answered.
class ChatLocalDataSource : public virtual BaseLocalDataSource {
public:
    // What a merge of messages found.
    enum class Merge { merged, channelNotCached };

    // The cached channels in their cached order. A channel that cannot be read is left out (and
    // logged): the others are still there. Empty when nothing (or no list) is cached.
    virtual QCoro::Task<std::vector<ChatChannel>> loadChannels() = 0;
    // The cached list to answer a channel-list read with: every channel it lists, in its cached order.
    // None when one of them is missing or cannot be read (or the box cannot be read), so the list is
    // fetched again rather than answered without that conversation. Empty when nothing (or no list) is
    // cached.
    virtual QCoro::Task<std::optional<std::vector<ChatChannel>>> loadWholeChannelList() = 0;
    // One cached channel with its messages; none when it is not cached or cannot be read.
    virtual QCoro::Task<std::optional<ChatChannel>> loadChannel(qint64 channelId) = 0;
    // Whether the cached list came from a full channel-list read (false when unknown).
    virtual QCoro::Task<bool> isChannelFullLoad() = 0;
    // A full channel-list read: the cached list becomes exactly these channels, with the flag true.
    virtual QCoro::Task<Result<void>> uploadChannels(std::vector<ChatChannel> channels) = 0;
    // A single-channel fetch: each channel is added (at the end) or replaces its cached copy; the
    // other cached channels stay. The cached list is then no longer a full read.
    virtual QCoro::Task<Result<void>> putChannels(std::vector<ChatChannel> channels) = 0;
    // Puts the messages into the cached channel in one read-modify-write of that channel: the given
    // messages first, then the cached ones they do not replace. A message already cached is replaced by
    // the given copy unless the cached copy was written later; none is ever held twice. The channel's
    // messages-loaded flag becomes `messagesLoaded`.
    virtual QCoro::Task<Result<Merge>> updateChannelMessages(qint64 channelId, std::vector<Message> messages,
                                                             bool messagesLoaded = false) = 0;
    // A page of messages the server answered to `query`: merged as updateChannelMessages does, with the
    // messages-loaded flag set, and the query's hash kept under the channel's last-message-query key in
    // the same transaction, so the box never holds the hash without its page. Nothing is written when
    // the channel is not cached.
    virtual QCoro::Task<Result<Merge>> putMessagePage(qint64 channelId, std::vector<Message> page, Json query) = 0;
    // True when the key holds the hash of this query.
    virtual QCoro::Task<bool> doesMessageDomainExist(Json query, QString key) = 0;
};

} // namespace velmora
