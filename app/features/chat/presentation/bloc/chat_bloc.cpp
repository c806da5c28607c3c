/*
 * Binds each chat event to one use case and to the states that report its course. All of it
 * happens in the constructor, which registers one operation per event type with four handlers:
 * loading announces the request, call builds the use case's parameters from the event, and success
 * or failure turns the outcome into a state. The handlers keep no data between events. What a
 * state has to echo, such as a channel or temporary id, is read from the event, which is handed to
 * the handlers again when the answer is there.
 */
#include "features/chat/presentation/bloc/chat_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

// The parameter is moved into the member before the body runs, so the handlers below must capture
// from useCases_ and not from useCases: the shared pointers left in the parameter are null by
// then, and a handler holding one would call through null.
ChatBloc::ChatBloc(UseCases useCases, AppUserCubit& users)
    : Bloc(std::make_shared<const ChatInitial>(), users), useCases_(std::move(useCases))
{
    // The other registrations follow this shape. The template arguments name the event and the
    // type that success receives. Each call handler captures a copy of the use case's shared
    // pointer instead of `this`, so it keeps the use case alive by itself. As a failure handler,
    // emits<> fits only states built from a Failure; those that have no place for one need a
    // lambda that drops it.
    operation<ChatGetChannels, std::vector<ChatChannel>>({
        .loading = emits<ChatGetChannelsLoading>(),
        .call = [useCase = useCases_.getChannels](const ChatGetChannels& event, auto&) {
            return useCase->call(GetChannelsParams{event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, std::vector<ChatChannel> channels) {
            // The answer arrives by value and is moved on, so the list is not copied on its way
            // into the state.
            emitter.emitNew<ChatGetChannelsSuccess>(ChatChannelsAnswer{std::move(channels)});
        },
        .failure = emits<ChatGetChannelsFailure>(),
    });
    // The Failure is dropped here because ChatGetChannelFailure is a plain ChatState: a screen
    // learns that the request failed, but not why. A reason would need a state derived from
    // ChatFailureState first.
    operation<ChatGetChannel, ChatChannel>({
        .loading = emits<ChatGetChannelLoading>(),
        .call = [useCase = useCases_.getChannel](const ChatGetChannel& event, auto&) {
            return useCase->call(GetChannelParams{event.uuid, event.isBot, event.partnerId, event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, ChatChannel channel) {
            emitter.emitNew<ChatGetChannelSuccess>(ChatChannelAnswer{std::move(channel)});
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ChatGetChannelFailure>(); },
    });
    // All three states name the channel, as pages of different channels may be under way together.
    // If channel 7 is asked for and then channel 9, and 9 answers first, the first success carries
    // channelId 9 and the later one 7, so neither page can be taken for the other's.
    operation<ChatGetMessages, std::vector<Message>>({
        .loading = [](const EventEmitter& emitter, const ChatGetMessages& event) {
            emitter.emitNew<ChatGetMessagesLoading>(ChatChannelRequest{event.channelId});
        },
        .call = [useCase = useCases_.getMessages](const ChatGetMessages& event, auto&) {
            return useCase->call(GetMessagesParams{event.channelId, event.query});
        },
        .success = [](const EventEmitter& emitter, const ChatGetMessages& event, std::vector<Message> messages) {
            // ChatMessagesAnswer derives from ChatChannelRequest, so the inner braces fill the
            // base with the channel id and the messages follow as its own member. The other
            // answers that extend a request are built the same way.
            emitter.emitNew<ChatGetMessagesSuccess>(ChatMessagesAnswer{{event.channelId}, std::move(messages)});
        },
        .failure = [](const EventEmitter& emitter, const ChatGetMessages& event, Failure failure) {
            emitter.emitNew<ChatGetMessagesFailure>(ChatChannelRequest{event.channelId}, std::move(failure));
        },
    });
    // The loading state carries no temporary id, while success and failure both do. A screen that
    // needs to tie the loading state to one message has to go by the operation id.
    operation<ChatSendMessage, Message>({
        .loading = emits<ChatSendMessageLoading>(),
        .call = [useCase = useCases_.sendMessage](const ChatSendMessage& event, auto&) {
            return useCase->call(SendMessageParams{event.channelId, event.postData, event.context, event.attachmentTokens});
        },
        .success = [](const EventEmitter& emitter, const ChatSendMessage& event, Message posted) {
            // The temporary id is taken from the event and the message from the answer. For a
            // message shown under 5 and posted as 812, the state holds temporaryId 5 and
            // message.id 812, which is what a screen needs to swap one for the other.
            emitter.emitNew<ChatSendMessageSuccess>(ChatSentMessageAnswer{{event.temporaryId}, std::move(posted)});
        },
        .failure = [](const EventEmitter& emitter, const ChatSendMessage& event, Failure failure) {
            emitter.emitNew<ChatSendMessageFailure>(ChatSentMessage{event.temporaryId}, std::move(failure));
        },
    });
    operation<ChatUploadFile, Attachment>({
        .loading = [](const EventEmitter& emitter, const ChatUploadFile& event) {
            // Both ids are needed in each upload state: two files sent to thread 12 share threadId
            // 12, and only temporalId tells them apart.
            emitter.emitNew<ChatUploadFileLoading>(ChatUpload{event.temporalId, event.threadId});
        },
        .call = [useCase = useCases_.uploadFile](const ChatUploadFile& event, auto&) {
            // Named fields must stay in the order in which UploadFileParams declares them, or this
            // does not compile. The names also keep the two ids apart, which are both plain qint64
            // values in the event.
            return useCase->call(UploadFileParams{.threadId = event.threadId,
                                                  .fileContent = event.fileContent,
                                                  .fileName = event.fileName,
                                                  .threadModel = QString::fromLatin1(kThreadModel),
                                                  .temporalId = event.temporalId});
        },
        .success = [](const EventEmitter& emitter, const ChatUploadFile& event, Attachment attachment) {
            emitter.emitNew<ChatUploadFileSuccess>(ChatUploadAnswer{{event.temporalId, event.threadId}, std::move(attachment)});
        },
        .failure = [](const EventEmitter& emitter, const ChatUploadFile& event, Failure failure) {
            emitter.emitNew<ChatUploadFileFailure>(ChatUpload{event.temporalId, event.threadId}, std::move(failure));
        },
    });
    // Whether the server passed the notice on is not looked at: only a failed call is a failure.
    operation<ChatNotifyTyping, bool>({
        .loading = emits<ChatNotifyTypingLoading>(),
        .call = [useCase = useCases_.notifyTyping](const ChatNotifyTyping& event, auto&) {
            return useCase->call(NotifyTypingParams{event.channelId, event.isTyping});
        },
        .success = [](const EventEmitter& emitter, const auto&, bool) { emitter.emitNew<ChatNotifyTypingSuccess>(); },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ChatNotifyTypingFailure>(); },
    });
    operation<ChatGetPinnedMessages, std::vector<Message>>({
        .loading = [](const EventEmitter& emitter, const ChatGetPinnedMessages& event) {
            emitter.emitNew<ChatGetPinnedMessagesLoading>(ChatChannelRequest{event.channelId});
        },
        .call = [useCase = useCases_.getPinnedMessages](const ChatGetPinnedMessages& event, auto&) {
            return useCase->call(GetPinnedMessagesParams{event.channelId});
        },
        .success = [](const EventEmitter& emitter, const ChatGetPinnedMessages& event, std::vector<Message> messages) {
            // The answer has the same form as a page of messages, so only the state's class tells
            // a screen that these are the pinned ones. Reusing ChatGetMessagesSuccess would mix
            // the two lists of one channel.
            emitter.emitNew<ChatGetPinnedMessagesSuccess>(ChatMessagesAnswer{{event.channelId}, std::move(messages)});
        },
        .failure = [](const EventEmitter& emitter, const ChatGetPinnedMessages& event, Failure failure) {
            emitter.emitNew<ChatGetPinnedMessagesFailure>(ChatChannelRequest{event.channelId}, std::move(failure));
        },
    });
    // The agents are asked for without a channel, so these states carry no request data, and a
    // failed request reports no reason.
    operation<ChatGetAgents, std::vector<ChatAgent>>({
        .loading = emits<ChatGetAgentsLoading>(),
        .call = [useCase = useCases_.getAgents](const ChatGetAgents& event, auto&) {
            return useCase->call(GetAgentsParams{event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, std::vector<ChatAgent> agents) {
            emitter.emitNew<ChatGetAgentsSuccess>(ChatAgentsAnswer{std::move(agents)});
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ChatGetAgentsFailure>(); },
    });
    // The operation cannot succeed; its success would still say nothing was stopped.
    operation<ChatCancelJob, void>({
        .loading = emits<ChatCancelJobLoading>(),
        .call = [useCase = useCases_.cancelJob](const auto&, auto&) { return useCase->call(NoParams{}); },
        .success = [](const EventEmitter& emitter, const auto&) { emitter.emitNew<ChatCancelJobFailure>(Failure{}); },
        .failure = emits<ChatCancelJobFailure>(),
    });
    // As with the agents, the Failure ends here: ChatGetLlmsFailure has no field to carry it.
    operation<ChatGetLlms, std::vector<ChatLlm>>({
        .loading = emits<ChatGetLlmsLoading>(),
        .call = [useCase = useCases_.getLlms](const ChatGetLlms& event, auto&) {
            return useCase->call(GetLlmsParams{event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, std::vector<ChatLlm> models) {
            emitter.emitNew<ChatGetLlmsSuccess>(ChatLlmsAnswer{std::move(models)});
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ChatGetLlmsFailure>(); },
    });
    // Unlike the agents and models, this failure keeps its reason, since ChatGetUsageFailure
    // derives from ChatFailureState.
    operation<ChatGetUsage, ChatUsage>({
        .loading = emits<ChatGetUsageLoading>(),
        .call = [useCase = useCases_.getUsage](const ChatGetUsage& event, auto&) {
            return useCase->call(GetUsageParams{event.forceRemote, event.domain});
        },
        .success = [](const EventEmitter& emitter, const auto&, ChatUsage usage) {
            emitter.emitNew<ChatGetUsageSuccess>(ChatUsageAnswer{std::move(usage)});
        },
        .failure = emits<ChatGetUsageFailure>(),
    });
    // The states belong to the ChatGetChatConfig family although the event is ChatGetConfig;
    // saving differs in the same way, with ChatUpdateConfig and the ChatUpdateChatConfig states.
    operation<ChatGetConfig, ChatConfig>({
        .loading = emits<ChatGetChatConfigLoading>(),
        .call = [useCase = useCases_.getChatConfig](const ChatGetConfig& event, auto&) {
            return useCase->call(GetChatConfigParams{event.partnerId, event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, ChatConfig config) {
            emitter.emitNew<ChatGetChatConfigSuccess>(ChatConfigAnswer{std::move(config)});
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ChatGetChatConfigFailure>(); },
    });
    // The server answers false when it did not save: a refusal without words, never taken as saved.
    operation<ChatUpdateConfig, bool>({
        .loading = emits<ChatUpdateChatConfigLoading>(),
        .call = [useCase = useCases_.updateChatConfig](const ChatUpdateConfig& event, auto&) {
            return useCase->call(UpdateChatConfigParams{event.partnerId, event.config});
        },
        .success = [](const EventEmitter& emitter, const auto&, bool saved) {
            // The failure state is thus reached by two routes: a failed call brings its own
            // Failure, and a call that went through but answered false gets the one built here.
            // Without this test, false would be reported as success.
            saved ? emitter.emitNew<ChatUpdateChatConfigSuccess>()
                  : emitter.emitNew<ChatUpdateChatConfigFailure>(Failure{FailureKind::ServerRefusal, QString()});
        },
        .failure = emits<ChatUpdateChatConfigFailure>(),
    });
}

} // namespace velmora
