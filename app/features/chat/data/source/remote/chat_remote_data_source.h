#pragma once

#include "core/utils/json.h"
#include "core/utils/json_document.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace velmora {

// Which channel "discuss/channel/fetch" is asked for: by id, by uuid, the assistant's channel, or
// the direct chat with a partner (made by the server when there is none yet).
struct ChannelRequest {
    std::optional<qint64> id;
    bool isBot = false;
    std::optional<qint64> partnerId;
    std::optional<QString> uuid;
};

// The chat's only gateway to the server: the discussion routes, the report configuration's save and
// four record reads. It keeps nothing between calls and parses nothing: the discussion routes give
// the server's record store (a map of record lists by model), the reads give record maps. Every
// failure is thrown as ServerException.
class ChatRemoteDataSource {
public:
    virtual ~ChatRemoteDataSource() = default;

    virtual QCoro::Task<Json> getChannels() = 0;
    // `query` holds "limit" with "around" or "before"; its "channel_id" is always `channelId`. A page can be
    // large: it is given read in place.
    virtual QCoro::Task<JsonDocument> getMessages(qint64 channelId, Json query) = 0;
    virtual QCoro::Task<Json> sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData) = 0;
    virtual QCoro::Task<Json> uploadFile(QString fileContent, QString fileName, qint64 temporalId, qint64 threadId,
                                         QString threadModel) = 0;
    virtual QCoro::Task<bool> notifyTyping(qint64 channelId, bool isTyping) = 0;
    virtual QCoro::Task<Json> getPinnedMessages(qint64 channelId) = 0;
    virtual QCoro::Task<Json> getChannel(ChannelRequest request) = 0;
    // Record lists, in the server's order.
    virtual QCoro::Task<Json> getAgents() = 0;
    virtual QCoro::Task<Json> getLlms() = 0;
    virtual QCoro::Task<Json> getUsage(Json domain) = 0;
    // The partner's newest configuration record, or an empty map when they have none.
    virtual QCoro::Task<Json> getChatConfig(qint64 partnerId) = 0;
    virtual QCoro::Task<bool> updateChatConfig(Json config, qint64 partnerId) = 0;
};

} // namespace velmora
