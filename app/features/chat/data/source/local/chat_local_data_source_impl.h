#pragma once

#include "core/data/base_local_data_source_impl.h"
#include "features/chat/data/source/local/chat_local_data_source.h"

namespace velmora {

class ChatLocalDataSourceImpl final : public BaseLocalDataSourceImpl, public ChatLocalDataSource {
public:
    using BaseLocalDataSourceImpl::BaseLocalDataSourceImpl;

    QCoro::Task<std::vector<ChatChannel>> loadChannels() override;
    QCoro::Task<std::optional<std::vector<ChatChannel>>> loadWholeChannelList() override;
    QCoro::Task<std::optional<ChatChannel>> loadChannel(qint64 channelId) override;
    QCoro::Task<bool> isChannelFullLoad() override;
    QCoro::Task<Result<void>> uploadChannels(std::vector<ChatChannel> channels) override;
    QCoro::Task<Result<void>> putChannels(std::vector<ChatChannel> channels) override;
    QCoro::Task<Result<Merge>> updateChannelMessages(qint64 channelId, std::vector<Message> messages,
                                                     bool messagesLoaded = false) override;
    QCoro::Task<Result<Merge>> putMessagePage(qint64 channelId, std::vector<Message> page, Json query) override;
    QCoro::Task<bool> doesMessageDomainExist(Json query, QString key) override;

private:
    // The channels of the cached list that could be read, and whether that is all of them (false too when
    // the box could not be read).
    struct ChannelList {
        std::vector<ChatChannel> channels;
        bool whole = false;
    };

    QCoro::Task<ChannelList> readChannelList();
    // Merges the messages into the cached channel, and with them writes the query hash when there is one.
    QCoro::Task<Result<Merge>> mergeMessages(qint64 channelId, std::vector<Message> messages, bool messagesLoaded,
                                             std::optional<QString> queryHash);
    // Rewrites channels still kept in one record (written before message pages) as pages.
    QCoro::Task<> migrateToPages(std::vector<qint64> channelIds);
};

} // namespace velmora
