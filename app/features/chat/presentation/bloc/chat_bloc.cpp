#include "features/chat/presentation/bloc/chat_bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/error/exceptions.h"

#include <optional>

namespace velmora {

namespace {

template <class S, class... Args>
ChatBloc::StatePtr newState(Args&&... args)
{
    return std::make_shared<const S>(std::forward<Args>(args)...);
}

// For the operations whose states carry nothing: Success when it succeeded, else Failure.
template <class Success, class Failed, class Value>
std::function<ChatBloc::StatePtr(Result<Value>)> succeededOr()
{
    return [](Result<Value> result) { return result ? newState<Success>() : newState<Failed>(); };
}

} // namespace

ChatBloc::ChatBloc(UseCases useCases, AppUserCubit& users)
    : Bloc(std::make_shared<const ChatInitial>()), useCases_(std::move(useCases))
{
    users.listen(this, [this](const AppUserCubit::StatePtr& user) {
        if (dynamic_cast<const AppUserSignedOut*>(user.get())) {
            ++session_;
            emitNew<ChatInitial>();
        }
    });

    on<ChatGetChannels>([this](auto event, auto emitter) {
        return perform<std::vector<ChatChannel>>(
            std::move(emitter), newState<ChatGetChannelsLoading>(),
            [useCase = useCases_.getChannels, event] { return useCase->call(GetChannelsParams{event->forceRemote}); },
            [](Result<std::vector<ChatChannel>> channels) {
                return channels ? newState<ChatGetChannelsSuccess>(ChatChannelsAnswer{std::move(*channels)})
                                : newState<ChatGetChannelsFailure>(channels.error());
            });
    });
    on<ChatGetChannel>([this](auto event, auto emitter) {
        const qint64 request = event->request;
        return perform<ChatChannel>(
            std::move(emitter), newState<ChatGetChannelLoading>(ChatRequest{request}),
            [useCase = useCases_.getChannel, event] {
                return useCase->call(GetChannelParams{event->uuid, event->isBot, event->partnerId, event->forceRemote});
            },
            [request](Result<ChatChannel> channel) {
                return channel ? newState<ChatGetChannelSuccess>(ChatChannelAnswer{{request}, std::move(*channel)})
                               : newState<ChatGetChannelFailure>(ChatRequest{request});
            });
    });
    on<ChatGetMessages>([this](auto event, auto emitter) {
        const qint64 channel = event->channelId;
        const qint64 request = event->request;
        return perform<std::vector<Message>>(
            std::move(emitter), newState<ChatGetMessagesLoading>(ChatChannelRequest{channel, request}),
            [useCase = useCases_.getMessages, event] {
                return useCase->call(GetMessagesParams{event->channelId, event->query});
            },
            [channel, request](Result<std::vector<Message>> messages) {
                return messages ? newState<ChatGetMessagesSuccess>(ChatMessagesAnswer{{channel, request}, std::move(*messages)})
                                : newState<ChatGetMessagesFailure>(ChatChannelRequest{channel, request}, messages.error());
            });
    });
    on<ChatSendMessage>([this](auto event, auto emitter) {
        const qint64 temporaryId = event->temporaryId;
        return perform<Message>(
            std::move(emitter), newState<ChatSendMessageLoading>(),
            [useCase = useCases_.sendMessage, event] {
                return useCase->call(SendMessageParams{event->channelId, event->postData, event->context, event->attachmentTokens});
            },
            [temporaryId](Result<Message> posted) {
                return posted ? newState<ChatSendMessageSuccess>(ChatSentMessageAnswer{{temporaryId}, std::move(*posted)})
                              : newState<ChatSendMessageFailure>(ChatSentMessage{temporaryId}, posted.error());
            });
    });
    on<ChatUploadFile>([this](auto event, auto emitter) {
        const qint64 temporalId = event->temporalId;
        const qint64 thread = event->threadId;
        return perform<Attachment>(
            std::move(emitter), newState<ChatUploadFileLoading>(ChatUpload{temporalId, thread}),
            [useCase = useCases_.uploadFile, event] {
                return useCase->call(UploadFileParams{.threadId = event->threadId,
                                                      .fileContent = event->fileContent,
                                                      .fileName = event->fileName,
                                                      .threadModel = QString::fromLatin1(kThreadModel),
                                                      .temporalId = event->temporalId});
            },
            [temporalId, thread](Result<Attachment> attachment) {
                return attachment ? newState<ChatUploadFileSuccess>(ChatUploadAnswer{{temporalId, thread}, std::move(*attachment)})
                                  : newState<ChatUploadFileFailure>(ChatUpload{temporalId, thread}, attachment.error());
            });
    });
    on<ChatNotifyTyping>([this](auto event, auto emitter) {
        // Whether the server passed the notice on is not looked at: only a failed call is a failure.
        return perform<bool>(
            std::move(emitter), newState<ChatNotifyTypingLoading>(),
            [useCase = useCases_.notifyTyping, event] {
                return useCase->call(NotifyTypingParams{event->channelId, event->isTyping});
            },
            succeededOr<ChatNotifyTypingSuccess, ChatNotifyTypingFailure, bool>());
    });
    on<ChatGetPinnedMessages>([this](auto event, auto emitter) {
        const qint64 channel = event->channelId;
        const qint64 request = event->request;
        return perform<std::vector<Message>>(
            std::move(emitter), newState<ChatGetPinnedMessagesLoading>(ChatChannelRequest{channel, request}),
            [useCase = useCases_.getPinnedMessages, event] {
                return useCase->call(GetPinnedMessagesParams{event->channelId});
            },
            [channel, request](Result<std::vector<Message>> messages) {
                return messages ? newState<ChatGetPinnedMessagesSuccess>(ChatMessagesAnswer{{channel, request}, std::move(*messages)})
                                : newState<ChatGetPinnedMessagesFailure>(ChatChannelRequest{channel, request}, messages.error());
            });
    });
    on<ChatGetAgents>([this](auto event, auto emitter) {
        return perform<std::vector<ChatAgent>>(
            std::move(emitter), newState<ChatGetAgentsLoading>(),
            [useCase = useCases_.getAgents, event] { return useCase->call(GetAgentsParams{event->forceRemote}); },
            [](Result<std::vector<ChatAgent>> agents) {
                return agents ? newState<ChatGetAgentsSuccess>(ChatAgentsAnswer{std::move(*agents)}) : newState<ChatGetAgentsFailure>();
            });
    });
    on<ChatCancelJob>([this](auto, auto emitter) {
        return perform<void>(
            std::move(emitter), newState<ChatCancelJobLoading>(),
            [useCase = useCases_.cancelJob] { return useCase->call(NoParams{}); },
            [](Result<void> cancelled) {
                // The operation cannot succeed; its success would still say nothing was stopped.
                return newState<ChatCancelJobFailure>(cancelled ? Failure{} : cancelled.error());
            });
    });
    on<ChatGetLlms>([this](auto event, auto emitter) {
        return perform<std::vector<ChatLlm>>(
            std::move(emitter), newState<ChatGetLlmsLoading>(),
            [useCase = useCases_.getLlms, event] { return useCase->call(GetLlmsParams{event->forceRemote}); },
            [](Result<std::vector<ChatLlm>> models) {
                return models ? newState<ChatGetLlmsSuccess>(ChatLlmsAnswer{std::move(*models)}) : newState<ChatGetLlmsFailure>();
            });
    });
    on<ChatGetUsage>([this](auto event, auto emitter) {
        const qint64 request = event->request;
        return perform<ChatUsage>(
            std::move(emitter), newState<ChatGetUsageLoading>(ChatRequest{request}),
            [useCase = useCases_.getUsage, event] {
                return useCase->call(GetUsageParams{event->forceRemote, event->domain});
            },
            [request](Result<ChatUsage> usage) {
                return usage ? newState<ChatGetUsageSuccess>(ChatUsageAnswer{{request}, std::move(*usage)})
                             : newState<ChatGetUsageFailure>(ChatRequest{request}, usage.error());
            });
    });
    on<ChatGetConfig>([this](auto event, auto emitter) {
        return perform<ChatConfig>(
            std::move(emitter), newState<ChatGetChatConfigLoading>(),
            [useCase = useCases_.getChatConfig, event] {
                return useCase->call(GetChatConfigParams{event->partnerId, event->forceRemote});
            },
            [](Result<ChatConfig> config) {
                return config ? newState<ChatGetChatConfigSuccess>(ChatConfigAnswer{std::move(*config)}) : newState<ChatGetChatConfigFailure>();
            });
    });
    on<ChatUpdateConfig>([this](auto event, auto emitter) {
        return perform<bool>(
            std::move(emitter), newState<ChatUpdateChatConfigLoading>(),
            [useCase = useCases_.updateChatConfig, event] {
                return useCase->call(UpdateChatConfigParams{event->partnerId, event->config});
            },
            // The server answers false when it did not save: the screen must not take it as saved.
            [](Result<bool> saved) {
                return saved && *saved ? newState<ChatUpdateChatConfigSuccess>() : newState<ChatUpdateChatConfigFailure>();
            });
    });
}

template <class Value>
QCoro::Task<> ChatBloc::perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                                std::function<StatePtr(Result<Value>)> fold)
{
    const quint64 session = session_;
    emitter(std::move(loading));
    std::optional<Result<Value>> result;
    try {
        result.emplace(co_await start());
    } catch (...) {
        result.emplace(std::unexpected(failureFrom(std::current_exception())));
    }
    if (emitter.isDone() || session != session_) {
        co_return;
    }
    emitter(fold(std::move(*result)));
}

} // namespace velmora
