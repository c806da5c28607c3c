/*
 * Declares the chat repository, an interface implementation that works over a local cache and a
 * remote source and answers with coroutine tasks. A failure arrives as the error side of a Result,
 * so callers check the result before using its value.
 */
#pragma once

#include "features/chat/data/source/local/chat_local_data_source.h"
#include "features/chat/domain/repositories/chat_repository.h"

#include <memory>

namespace velmora {

class ChatRepositoryImpl final : public ChatRepository {
public:
    ChatRepositoryImpl(std::shared_ptr<ChatLocalDataSource> local, std::shared_ptr<ChatRemoteDataSource> remote);

    QCoro::Task<Result<std::vector<ChatChannel>>> getChannels(bool force) override;
    // Arguments are taken by value because a coroutine can be suspended after the caller's own
    // objects are gone; a reference parameter would then dangle.
    QCoro::Task<Result<std::vector<Message>>> getMessages(qint64 channelId, Json query) override;
    QCoro::Task<Result<Message>> sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData) override;
    QCoro::Task<Result<Attachment>> uploadFile(QString fileContent, QString fileName, qint64 temporalId, qint64 threadId,
                                               QString threadModel) override;
    QCoro::Task<Result<bool>> notifyTyping(qint64 channelId, bool isTyping) override;
    QCoro::Task<Result<std::vector<Message>>> getPinnedMessages(qint64 channelId) override;
    // ChatDBSyncService calls this with force true for a channel the cache lacks, then merges
    // again at once, so a successful fetch must have cached the channel before the task ends.
    QCoro::Task<Result<ChatChannel>> getChannel(bool force, ChannelRequest request) override;
    QCoro::Task<Result<std::vector<ChatAgent>>> getAgents(bool force) override;
    QCoro::Task<Result<std::vector<ChatLlm>>> getLlms(bool force) override;
    QCoro::Task<Result<ChatUsage>> getUsage(Json domain, bool force) override;
    QCoro::Task<Result<ChatConfig>> getChatConfig(qint64 partnerId) override;
    QCoro::Task<Result<bool>> updateChatConfig(Json config, qint64 partnerId) override;

    // The usage summary of the person's active subscriptions: points and purchases summed, the
    // transactions of all, the package of the highest rank.
    static Json foldUsage(Json subscriptions);

private:
    // Shared ownership keeps both sources alive at least as long as this repository.
    std::shared_ptr<ChatLocalDataSource> local_;
    std::shared_ptr<ChatRemoteDataSource> remote_;
};

} // namespace velmora
