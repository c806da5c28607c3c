/*
 * Gives each chat operation a parameter struct and a small class whose call() unpacks it into the
 * repository's arguments. Apart from CancelJob, which answers by itself, they return the
 * repository's task as it is, so results and failures reach the caller unchanged. The use cases
 * keep no state beyond the shared repository pointer, and caching is decided behind the
 * repository.
 */
#pragma once

// The chat's operations, one use case each, between ChatBloc and the chat repository.

#include "core/common/usecase/usecase.h"
#include "features/chat/domain/repositories/chat_repository.h"

#include <QString>

#include <memory>
#include <optional>

namespace velmora {

struct GetChannelsParams {
    bool forceRemote = false;
};
// Names a channel by uuid, by partner or as the assistant's; it has no field for a channel id.
struct GetChannelParams {
    std::optional<QString> uuid;
    bool isBot = false;
    std::optional<qint64> partnerId;
    bool forceRemote = false;
};
struct GetMessagesParams {
    qint64 channelId = 0;
    // Null unless set; the remote data source takes null as an empty query and puts the channel's
    // id in itself.
    Json query;
};
struct SendMessageParams {
    qint64 channelId = 0;
    Json postData;
    Json context;
    // An empty list by default, so a message without attachments sends a list and not null. The
    // two payloads above start as null and are for the caller to fill.
    Json attachmentTokens = Json::array();
};
struct UploadFileParams {
    qint64 threadId = 0;
    QString fileContent; // Base64
    QString fileName;
    QString threadModel;
    qint64 temporalId = 0;
};
struct NotifyTypingParams {
    qint64 channelId = 0;
    bool isTyping = false;
};
struct GetPinnedMessagesParams {
    qint64 channelId = 0;
};
struct GetAgentsParams {
    bool forceRemote = false;
};
struct GetLlmsParams {
    bool forceRemote = false;
};
struct GetUsageParams {
    bool forceRemote = false;
    // Conditions of the caller's own; the remote data source adds the one for active
    // subscriptions.
    Json domain = Json::array();
};
struct GetChatConfigParams {
    qint64 partnerId = 0;
    bool forceRemote = false;
};
struct UpdateChatConfigParams {
    qint64 partnerId = 0;
    Json config;
};

// The repository every chat use case forwards to.
class ChatUseCase {
public:
    // Not checked for null: the use cases that forward call through the pointer directly.
    explicit ChatUseCase(std::shared_ptr<ChatRepository> repository) : repository_(std::move(repository)) {}

protected:
    std::shared_ptr<ChatRepository> repository_;
};

// ChatUseCase is a private base, as a class's bases are by default: it supplies the constructor
// and the pointer, while holders see only the UseCase interface.
class GetChannels final : public UseCase<GetChannelsParams, std::vector<ChatChannel>>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<std::vector<ChatChannel>>> call(GetChannelsParams params) override
    {
        // Not a coroutine: `params` is gone once the task is returned. That works because the
        // repository takes its arguments by value; a reference parameter there would be left
        // dangling.
        return repository_->getChannels(params.forceRemote);
    }
};

class GetChannel final : public UseCase<GetChannelParams, ChatChannel>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<ChatChannel>> call(GetChannelParams params) override
    {
        // The request's id stays unset. With no uuid, no partner and isBot false, the request
        // names no channel, and the remote data source refuses it.
        return repository_->getChannel(params.forceRemote, ChannelRequest{.isBot = params.isBot,
                                                                          .partnerId = params.partnerId,
                                                                          .uuid = std::move(params.uuid)});
    }
};

class GetMessages final : public UseCase<GetMessagesParams, std::vector<Message>>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<std::vector<Message>>> call(GetMessagesParams params) override
    {
        return repository_->getMessages(params.channelId, std::move(params.query));
    }
};

class SendMessage final : public UseCase<SendMessageParams, Message>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<Message>> call(SendMessageParams params) override
    {
        // Three of these arguments are Json and their order differs from the struct's, so a swap
        // would compile and send the wrong payload.
        return repository_->sendMessage(std::move(params.attachmentTokens), params.channelId, std::move(params.context),
                                        std::move(params.postData));
    }
};

class UploadFile final : public UseCase<UploadFileParams, Attachment>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<Attachment>> call(UploadFileParams params) override
    {
        // Here too a swap would compile: content and name are both strings, and the temporal id
        // comes before the thread id, the reverse of the struct.
        return repository_->uploadFile(std::move(params.fileContent), std::move(params.fileName), params.temporalId,
                                       params.threadId, std::move(params.threadModel));
    }
};

class NotifyTyping final : public UseCase<NotifyTypingParams, bool>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<bool>> call(NotifyTypingParams params) override
    {
        return repository_->notifyTyping(params.channelId, params.isTyping);
    }
};

class GetPinnedMessages final : public UseCase<GetPinnedMessagesParams, std::vector<Message>>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<std::vector<Message>>> call(GetPinnedMessagesParams params) override
    {
        return repository_->getPinnedMessages(params.channelId);
    }
};

class GetAgents final : public UseCase<GetAgentsParams, std::vector<ChatAgent>>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<std::vector<ChatAgent>>> call(GetAgentsParams params) override
    {
        return repository_->getAgents(params.forceRemote);
    }
};

// The server offers no way to stop the assistant's work on a request: the operation always fails.
class CancelJob final : public UseCase<NoParams, void>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<void>> call(NoParams) override
    {
        // Written with co_return, since there is no repository task to pass on. The repository is
        // never touched.
        co_return fail(FailureKind::Unexpected, QStringLiteral("the assistant's work cannot be cancelled"));
    }
};

class GetLlms final : public UseCase<GetLlmsParams, std::vector<ChatLlm>>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<std::vector<ChatLlm>>> call(GetLlmsParams params) override
    {
        return repository_->getLlms(params.forceRemote);
    }
};

class GetUsage final : public UseCase<GetUsageParams, ChatUsage>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<ChatUsage>> call(GetUsageParams params) override
    {
        // The domain goes first and the flag second, the other way round from the struct.
        return repository_->getUsage(std::move(params.domain), params.forceRemote);
    }
};

// The person's configuration is always read from the server, whatever the flag: it may have been
// changed from another device.
class GetChatConfig final : public UseCase<GetChatConfigParams, ChatConfig>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<ChatConfig>> call(GetChatConfigParams params) override
    {
        // The repository's method takes no force argument, so there is nothing to pass the flag
        // to.
        return repository_->getChatConfig(params.partnerId);
    }
};

class UpdateChatConfig final : public UseCase<UpdateChatConfigParams, bool>, ChatUseCase {
public:
    using ChatUseCase::ChatUseCase;
    QCoro::Task<Result<bool>> call(UpdateChatConfigParams params) override
    {
        // A successful result holds what the repository reports; the remote data source itself
        // turns a server's false into a failure.
        return repository_->updateChatConfig(std::move(params.config), params.partnerId);
    }
};

} // namespace velmora
