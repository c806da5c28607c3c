#pragma once

#include "core/common/entity/attachment.h"
#include "core/common/entity/chat_agent.h"
#include "core/common/entity/chat_channel.h"
#include "core/common/entity/chat_config.h"
#include "core/common/entity/chat_llm.h"
#include "core/common/entity/chat_usage.h"
#include "core/common/entity/message.h"
#include "core/error/failure.h"
#include "core/utils/json.h"
#include "features/chat/data/source/remote/chat_remote_data_source.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace velmora {

// The chat's data for its use cases: from the chat box when it may answer, else from the server (and
// then kept). Never throws: every failure is a Failure.
class ChatRepository {
public:
    virtual ~ChatRepository() = default;

    virtual QCoro::Task<Result<std::vector<ChatChannel>>> getChannels(bool force) = 0;
    // One page of a conversation: the cached messages (newest first) when the same query was the last
    // the server answered for that channel and nothing was pushed since; else the server's page, merged
    // into the cached channel.
    virtual QCoro::Task<Result<std::vector<Message>>> getMessages(qint64 channelId, Json query) = 0;
    virtual QCoro::Task<Result<Message>> sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData) = 0;
    virtual QCoro::Task<Result<Attachment>> uploadFile(QString fileContent, QString fileName, qint64 temporalId,
                                                       qint64 threadId, QString threadModel) = 0;
    virtual QCoro::Task<Result<bool>> notifyTyping(qint64 channelId, bool isTyping) = 0;
    virtual QCoro::Task<Result<std::vector<Message>>> getPinnedMessages(qint64 channelId) = 0;
    virtual QCoro::Task<Result<ChatChannel>> getChannel(bool force, ChannelRequest request) = 0;
    virtual QCoro::Task<Result<std::vector<ChatAgent>>> getAgents(bool force) = 0;
    virtual QCoro::Task<Result<std::vector<ChatLlm>>> getLlms(bool force) = 0;
    virtual QCoro::Task<Result<ChatUsage>> getUsage(Json domain, bool force) = 0;
    virtual QCoro::Task<Result<ChatConfig>> getChatConfig(qint64 partnerId) = 0;
    virtual QCoro::Task<Result<bool>> updateChatConfig(Json config, qint64 partnerId) = 0;
};

} // namespace velmora
