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
#include "core/state/state_with.h"

#include <vector>

namespace velmora {

// The states of ChatBloc: one family per operation. Every chat screen sees every state, whichever
// screen asked: each reacts only to the families of the operations it started and, where it has
// several requests of one kind, only to the answers of its own request (bindOwn, by operation id).
class ChatState : public StateBase {};

// Before the first event, and again after sign-out.
class ChatInitial final : public ChatState {};

// A failed operation whose screen says why: the failure, whose text the screen picks by its kind.
class ChatFailureState : public ChatState {
public:
    explicit ChatFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

// What the chat states carry: what an operation was asked for, and with it what it answered.
struct ChatChannelRequest {
    qint64 channelId;
};
struct ChatUpload {
    qint64 temporalId;
    qint64 threadId;
};
struct ChatSentMessage {
    qint64 temporaryId;
};
struct ChatChannelsAnswer {
    std::vector<ChatChannel> channels;
};
struct ChatChannelAnswer {
    ChatChannel channel;
};
struct ChatMessagesAnswer : ChatChannelRequest {
    std::vector<Message> messages;
};
struct ChatSentMessageAnswer : ChatSentMessage {
    Message message;
};
struct ChatUploadAnswer : ChatUpload {
    Attachment attachment;
};
struct ChatAgentsAnswer {
    std::vector<ChatAgent> agents;
};
struct ChatLlmsAnswer {
    std::vector<ChatLlm> models;
};
struct ChatUsageAnswer {
    ChatUsage usage;
};
struct ChatConfigAnswer {
    ChatConfig configuration;
};

// --- the channel list
class ChatGetChannelsLoading final : public ChatState {};
class ChatGetChannelsSuccess final : public StateWith<ChatState, ChatChannelsAnswer> {
    using StateWith::StateWith;
};
class ChatGetChannelsFailure final : public ChatFailureState {
    using ChatFailureState::ChatFailureState;
};

// --- one channel
class ChatGetChannelLoading final : public ChatState {};
class ChatGetChannelSuccess final : public StateWith<ChatState, ChatChannelAnswer> {
    using StateWith::StateWith;
};
class ChatGetChannelFailure final : public ChatState {};

// --- a page of messages, of the channel asked for
class ChatGetMessagesLoading final : public StateWith<ChatState, ChatChannelRequest> {
    using StateWith::StateWith;
};
class ChatGetMessagesSuccess final : public StateWith<ChatState, ChatMessagesAnswer> {
    using StateWith::StateWith;
};
class ChatGetMessagesFailure final : public FailureWith<ChatFailureState, ChatChannelRequest> {
    using FailureWith::FailureWith;
};

// --- posting a message shown under `temporaryId`
class ChatSendMessageLoading final : public ChatState {};
class ChatSendMessageSuccess final : public StateWith<ChatState, ChatSentMessageAnswer> {
    using StateWith::StateWith;
};
class ChatSendMessageFailure final : public FailureWith<ChatFailureState, ChatSentMessage> {
    using FailureWith::FailureWith;
};

// --- one upload, known by its own temporary id, into the channel `threadId`
class ChatUploadFileLoading final : public StateWith<ChatState, ChatUpload> {
    using StateWith::StateWith;
};
class ChatUploadFileSuccess final : public StateWith<ChatState, ChatUploadAnswer> {
    using StateWith::StateWith;
};
class ChatUploadFileFailure final : public FailureWith<ChatFailureState, ChatUpload> {
    using FailureWith::FailureWith;
};

// --- a typing notice
class ChatNotifyTypingLoading final : public ChatState {};
class ChatNotifyTypingSuccess final : public ChatState {};
class ChatNotifyTypingFailure final : public ChatState {};

// --- the pinned messages of the channel asked for
class ChatGetPinnedMessagesLoading final : public StateWith<ChatState, ChatChannelRequest> {
    using StateWith::StateWith;
};
class ChatGetPinnedMessagesSuccess final : public StateWith<ChatState, ChatMessagesAnswer> {
    using StateWith::StateWith;
};
class ChatGetPinnedMessagesFailure final : public FailureWith<ChatFailureState, ChatChannelRequest> {
    using FailureWith::FailureWith;
};

// --- the assistant's agents
class ChatGetAgentsLoading final : public ChatState {};
class ChatGetAgentsSuccess final : public StateWith<ChatState, ChatAgentsAnswer> {
    using StateWith::StateWith;
};
class ChatGetAgentsFailure final : public ChatState {};

// --- cancelling the assistant's work, which the server does not offer: it always fails
class ChatCancelJobLoading final : public ChatState {};
class ChatCancelJobFailure final : public ChatFailureState {
    using ChatFailureState::ChatFailureState;
};

// --- the selectable language models
class ChatGetLlmsLoading final : public ChatState {};
class ChatGetLlmsSuccess final : public StateWith<ChatState, ChatLlmsAnswer> {
    using StateWith::StateWith;
};
class ChatGetLlmsFailure final : public ChatState {};

// --- the points balance: a later request's answer (a greater operation id) is the newer balance,
// whichever arrives first
class ChatGetUsageLoading final : public ChatState {};
class ChatGetUsageSuccess final : public StateWith<ChatState, ChatUsageAnswer> {
    using StateWith::StateWith;
};
class ChatGetUsageFailure final : public ChatFailureState {
    using ChatFailureState::ChatFailureState;
};

// --- reading the report configuration
class ChatGetChatConfigLoading final : public ChatState {};
class ChatGetChatConfigSuccess final : public StateWith<ChatState, ChatConfigAnswer> {
    using StateWith::StateWith;
};
class ChatGetChatConfigFailure final : public ChatState {};

// --- saving the report configuration; a save the server did not make is a failure
class ChatUpdateChatConfigLoading final : public ChatState {};
class ChatUpdateChatConfigSuccess final : public ChatState {};
class ChatUpdateChatConfigFailure final : public ChatFailureState {
    using ChatFailureState::ChatFailureState;
};

} // namespace velmora
