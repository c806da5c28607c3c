#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/data/paging_controller.h"
#include "features/chat/presentation/pages/chat_channel_list.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

namespace velmora {

class AppInternetConnectionCubit;
class AppSocketCubit;
class AppUserCubit;
class ChatBloc;
class ChatChannelCard;
class ImageLoader;
class ResearchService;
class VInfiniteScrolling;
class VLayout;

// The "Messages" tab ("/chat"): the person's conversations with people, direct chats first, then by
// latest activity, as cards of one painted list. It asks ChatBloc for the channels (ten placeholder
// cards until the answer), keeps them current from the bus (new messages move their channel,
// changed messages change the preview, typing shows on the channel's card) and opens a conversation
// on a click or Enter. A refresh (F5, or scrolling past the start) asks the server, then the list
// asks for its page as usual; each answer adds the channels not listed yet.
class ChatPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ChatBloc> chat;
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        std::shared_ptr<ImageLoader> images;
        // The server's address, for the pictures.
        std::shared_ptr<ResearchService> server;
        // "Now", in the time zone the dates are shown in; the machine's clock when none.
        std::function<QDateTime()> now;
        // The timers that clear the typing lines; precise ones when none.
        ChatChannelList::TimerFactory typingTimers;
    };

    explicit ChatPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ChatPage() override;

    ChatChannelList& channels() { return *channels_; }
    VInfiniteScrolling* list() const { return list_; }
    VLayout* scaffold() const { return layout_; }
    // True while a channel request is on its way and until the first answer.
    bool loading() const { return loading_; }

    // Opens the conversation: "/chat-room" with its uuid, read from the server.
    void openChatRoom(const ChatChannel& channel);

private:
    void getChannels();
    void refresh();
    void follow(const std::shared_ptr<const class ChatState>& state);

    Dependencies dependencies_;
    ChatChannelList* channels_;
    ChatChannelCard* cards_;
    VInfiniteScrolling* list_ = nullptr;
    VLayout* layout_ = nullptr;
    bool loading_ = true;
};

} // namespace velmora
