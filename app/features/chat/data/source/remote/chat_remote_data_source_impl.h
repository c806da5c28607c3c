/*
 * Declares the server-backed form of the chat's remote data source, along with the chat's log
 * category. Its methods build the request, post it and check the answer's shape; turning records
 * into entities is left to the callers.
 */
#pragma once

#include "features/chat/data/source/remote/chat_remote_data_source.h"

#include <QLoggingCategory>

#include <memory>

namespace velmora {

// Lets other sources that include this header log under the same category.
Q_DECLARE_LOGGING_CATEGORY(lcChat)

class ResearchService;

// The chat's server calls through the research service's database client, taken at every call.
class ChatRemoteDataSourceImpl : public ChatRemoteDataSource {
public:
    // The failure message of getChannel when the request names no channel in any way.
    static constexpr auto kInvalidParameters = "Invalid parameters provided";

    // Shares ownership of the service; it must not be null, since calls use it unchecked.
    explicit ChatRemoteDataSourceImpl(std::shared_ptr<ResearchService> service);

    QCoro::Task<Json> getChannels() override;
    QCoro::Task<JsonDocument> getMessages(qint64 channelId, Json query) override;
    QCoro::Task<Json> sendMessage(Json attachmentTokens, qint64 channelId, Json context, Json postData) override;
    QCoro::Task<Json> uploadFile(QString fileContent, QString fileName, qint64 temporalId, qint64 threadId,
                                 QString threadModel) override;
    QCoro::Task<bool> notifyTyping(qint64 channelId, bool isTyping) override;
    QCoro::Task<Json> getPinnedMessages(qint64 channelId) override;
    QCoro::Task<Json> getChannel(ChannelRequest request) override;
    QCoro::Task<Json> getAgents() override;
    QCoro::Task<Json> getLlms() override;
    QCoro::Task<Json> getUsage(Json domain) override;
    QCoro::Task<Json> getChatConfig(qint64 partnerId) override;
    QCoro::Task<bool> updateChatConfig(Json config, qint64 partnerId) override;

private:
    // Copied into each call's lambda, which keeps the service alive while a call is running.
    std::shared_ptr<ResearchService> service_;
};

} // namespace velmora
