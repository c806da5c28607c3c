#pragma once

#include "core/common/entity/attachment.h"
#include "core/common/entity/chat_agent.h"
#include "core/common/entity/chat_channel.h"
#include "core/common/entity/chat_config.h"
#include "core/common/entity/chat_llm.h"
#include "core/common/entity/chat_usage.h"
#include "core/common/entity/message.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"

#include <vector>

namespace velmora {

// The states of ChatBloc: one family per operation. Every chat screen sees every state, whichever
// screen asked: each reacts only to the families of the operations it started and, where it has
// several requests of one kind, only to the states carrying its own request number.
class ChatState : public StateBase {};

// Before the first event, and again after sign-out.
class ChatInitial final : public ChatState {};

// A failed operation whose screen says why: the failure, whose text the screen picks by its kind.
class ChatFailureState : public ChatState {
public:
    explicit ChatFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

// --- the channel list
class ChatGetChannelsLoading final : public ChatState {};
class ChatGetChannelsSuccess final : public ChatState {
public:
    explicit ChatGetChannelsSuccess(std::vector<ChatChannel> channels) : channels(std::move(channels)) {}
    const std::vector<ChatChannel> channels;
};
class ChatGetChannelsFailure final : public ChatFailureState {
    using ChatFailureState::ChatFailureState;
};

// --- one channel; `request` is the number of the ChatGetChannel answered
class ChatGetChannelLoading final : public ChatState {
public:
    explicit ChatGetChannelLoading(qint64 request) : request(request) {}
    const qint64 request;
};
class ChatGetChannelSuccess final : public ChatState {
public:
    ChatGetChannelSuccess(qint64 request, ChatChannel channel) : request(request), channel(std::move(channel)) {}
    const qint64 request;
    const ChatChannel channel;
};
class ChatGetChannelFailure final : public ChatState {
public:
    explicit ChatGetChannelFailure(qint64 request) : request(request) {}
    const qint64 request;
};

// --- a page of messages, of the channel asked for, answering the ChatGetMessages numbered `request`
class ChatGetMessagesLoading final : public ChatState {
public:
    ChatGetMessagesLoading(qint64 channelId, qint64 request) : channelId(channelId), request(request) {}
    const qint64 channelId;
    const qint64 request;
};
class ChatGetMessagesSuccess final : public ChatState {
public:
    ChatGetMessagesSuccess(qint64 channelId, qint64 request, std::vector<Message> messages)
        : channelId(channelId), request(request), messages(std::move(messages))
    {
    }
    const qint64 channelId;
    const qint64 request;
    const std::vector<Message> messages;
};
class ChatGetMessagesFailure final : public ChatFailureState {
public:
    ChatGetMessagesFailure(qint64 channelId, qint64 request, Failure failure)
        : ChatFailureState(std::move(failure)), channelId(channelId), request(request)
    {
    }
    const qint64 channelId;
    const qint64 request;
};

// --- posting a message shown under `temporaryId`
class ChatSendMessageLoading final : public ChatState {};
class ChatSendMessageSuccess final : public ChatState {
public:
    ChatSendMessageSuccess(qint64 temporaryId, Message message) : temporaryId(temporaryId), message(std::move(message)) {}
    const qint64 temporaryId;
    const Message message;
};
class ChatSendMessageFailure final : public ChatFailureState {
public:
    ChatSendMessageFailure(qint64 temporaryId, Failure failure) : ChatFailureState(std::move(failure)), temporaryId(temporaryId) {}
    const qint64 temporaryId;
};

// --- one upload, known by its own temporary id, into the channel `threadId`
class ChatUploadFileLoading final : public ChatState {
public:
    ChatUploadFileLoading(qint64 temporalId, qint64 threadId) : temporalId(temporalId), threadId(threadId) {}
    const qint64 temporalId;
    const qint64 threadId;
};
class ChatUploadFileSuccess final : public ChatState {
public:
    ChatUploadFileSuccess(qint64 temporalId, qint64 threadId, Attachment attachment)
        : temporalId(temporalId), threadId(threadId), attachment(std::move(attachment))
    {
    }
    const qint64 temporalId;
    const qint64 threadId;
    const Attachment attachment;
};
class ChatUploadFileFailure final : public ChatFailureState {
public:
    ChatUploadFileFailure(qint64 temporalId, qint64 threadId, Failure failure)
        : ChatFailureState(std::move(failure)), temporalId(temporalId), threadId(threadId)
    {
    }
    const qint64 temporalId;
    const qint64 threadId;
};

// --- a typing notice
class ChatNotifyTypingLoading final : public ChatState {};
class ChatNotifyTypingSuccess final : public ChatState {};
class ChatNotifyTypingFailure final : public ChatState {};

// --- the pinned messages of the channel asked for, answering the request numbered `request`
class ChatGetPinnedMessagesLoading final : public ChatState {
public:
    ChatGetPinnedMessagesLoading(qint64 channelId, qint64 request) : channelId(channelId), request(request) {}
    const qint64 channelId;
    const qint64 request;
};
class ChatGetPinnedMessagesSuccess final : public ChatState {
public:
    ChatGetPinnedMessagesSuccess(qint64 channelId, qint64 request, std::vector<Message> messages)
        : channelId(channelId), request(request), messages(std::move(messages))
    {
    }
    const qint64 channelId;
    const qint64 request;
    const std::vector<Message> messages;
};
class ChatGetPinnedMessagesFailure final : public ChatFailureState {
public:
    ChatGetPinnedMessagesFailure(qint64 channelId, qint64 request, Failure failure)
        : ChatFailureState(std::move(failure)), channelId(channelId), request(request)
    {
    }
    const qint64 channelId;
    const qint64 request;
};

// --- the assistant's agents
class ChatGetAgentsLoading final : public ChatState {};
class ChatGetAgentsSuccess final : public ChatState {
public:
    explicit ChatGetAgentsSuccess(std::vector<ChatAgent> agents) : agents(std::move(agents)) {}
    const std::vector<ChatAgent> agents;
};
class ChatGetAgentsFailure final : public ChatState {};

// --- cancelling the assistant's work, which the server does not offer: it always fails
class ChatCancelJobLoading final : public ChatState {};
class ChatCancelJobFailure final : public ChatFailureState {
    using ChatFailureState::ChatFailureState;
};

// --- the selectable language models
class ChatGetLlmsLoading final : public ChatState {};
class ChatGetLlmsSuccess final : public ChatState {
public:
    explicit ChatGetLlmsSuccess(std::vector<ChatLlm> models) : models(std::move(models)) {}
    const std::vector<ChatLlm> models;
};
class ChatGetLlmsFailure final : public ChatState {};

// --- the points balance, answering the ChatGetUsage numbered `request`: a later request's answer
// is the newer balance, whichever arrives first
class ChatGetUsageLoading final : public ChatState {
public:
    explicit ChatGetUsageLoading(qint64 request) : request(request) {}
    const qint64 request;
};
class ChatGetUsageSuccess final : public ChatState {
public:
    ChatGetUsageSuccess(qint64 request, ChatUsage usage) : request(request), usage(std::move(usage)) {}
    const qint64 request;
    const ChatUsage usage;
};
class ChatGetUsageFailure final : public ChatFailureState {
public:
    ChatGetUsageFailure(qint64 request, Failure failure) : ChatFailureState(std::move(failure)), request(request) {}
    const qint64 request;
};

// --- reading the report configuration
class ChatGetChatConfigLoading final : public ChatState {};
class ChatGetChatConfigSuccess final : public ChatState {
public:
    explicit ChatGetChatConfigSuccess(ChatConfig configuration) : configuration(std::move(configuration)) {}
    const ChatConfig configuration;
};
class ChatGetChatConfigFailure final : public ChatState {};

// --- saving the report configuration; a save the server did not make is a failure
class ChatUpdateChatConfigLoading final : public ChatState {};
class ChatUpdateChatConfigSuccess final : public ChatState {};
class ChatUpdateChatConfigFailure final : public ChatState {};

} // namespace velmora
