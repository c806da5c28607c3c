#pragma once

#include "core/state/bloc.h"
#include "features/chat/domain/usecases/chat_use_cases.h"
#include "features/chat/presentation/bloc/chat_event.h"
#include "features/chat/presentation/bloc/chat_state.h"

#include <functional>
#include <memory>

namespace velmora {

class AppUserCubit;

// The one state holder of the chat, for the whole run: every chat screen adds its events here and
// follows its states. Events run concurrently (none is dropped, queued or restarted), so their states
// arrive in the order the answers do; the states of requests a screen must match carry the request's
// number, channel or temporary id. At sign-out it goes back to ChatInitial, and answers to what the
// previous person asked are dropped.
class ChatBloc final : public Bloc<ChatState, ChatEvent> {
public:
    struct UseCases {
        std::shared_ptr<GetChannels> getChannels;
        std::shared_ptr<GetChannel> getChannel;
        std::shared_ptr<GetMessages> getMessages;
        std::shared_ptr<SendMessage> sendMessage;
        std::shared_ptr<UploadFile> uploadFile;
        std::shared_ptr<NotifyTyping> notifyTyping;
        std::shared_ptr<GetPinnedMessages> getPinnedMessages;
        std::shared_ptr<GetAgents> getAgents;
        std::shared_ptr<CancelJob> cancelJob;
        std::shared_ptr<GetLlms> getLlms;
        std::shared_ptr<GetUsage> getUsage;
        std::shared_ptr<GetChatConfig> getChatConfig;
        std::shared_ptr<UpdateChatConfig> updateChatConfig;
    };

    // Every upload goes to a discussion channel.
    static constexpr const char* kThreadModel = "discuss.channel";

    ChatBloc(UseCases useCases, AppUserCubit& users);

private:
    // Emits `loading`, awaits the operation `start` begins, then emits the state `fold` makes of its
    // result (an error thrown instead is a failure too), unless the holder went or the person signed
    // out meanwhile.
    template <class Value>
    QCoro::Task<> perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                          std::function<StatePtr(Result<Value>)> fold);

    UseCases useCases_;
    // Counts the sign-outs: a run begun before one does not emit after it.
    quint64 session_ = 0;
};

} // namespace velmora
