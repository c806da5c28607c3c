#pragma once

#include "core/state/bloc.h"
#include "features/chat/domain/usecases/chat_use_cases.h"
#include "features/chat/presentation/bloc/chat_event.h"
#include "features/chat/presentation/bloc/chat_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The one state holder of the chat, for the whole run: every chat screen adds its events here and
// follows its states. Events run concurrently (none is dropped, queued or restarted), so their states
// arrive in the order the answers do; every state carries the operation id of its request, and those
// a screen must match also the channel or temporary id. Whatever goes wrong, the operation ends in its
// failure state. At sign-out it goes back to ChatInitial, and answers to what the previous person
// asked are dropped.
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
    UseCases useCases_;
};

} // namespace velmora
