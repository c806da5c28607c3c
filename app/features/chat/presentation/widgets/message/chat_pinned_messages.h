#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/common/entity/message.h"
#include "core/common/entity/user.h"
#include "core/state/state_holder.h"
#include "features/chat/presentation/widgets/message/chat_message.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class ChatBloc;
class ChatGetPinnedMessages;
class ChatState;
class VFullscreenLoader;
class VLayout;
class VNoContent;

struct ChatPinnedMessagesArguments {
    // The pinned messages the conversation already holds (may be none).
    std::vector<Message> messages;
    // The person signed in: their own messages and the avatars' addresses.
    std::optional<User> user;
    ChatChannel channel;
    // The conversation's request for the channel's pinned messages; only its answers count here.
    std::shared_ptr<const ChatGetPinnedMessages> request;
};

// The messages pinned in one conversation, shown whole-window (vFullScreenModal): the loader while
// its request runs, the empty panel when there are none, else the messages drawn by the bubble
// read-only, as people's messages. A failed load tells its failure in a toast and keeps the list.
class ChatPinnedMessages final : public QWidget {
    Q_OBJECT
public:
    ChatPinnedMessages(ChatPinnedMessagesArguments arguments, std::shared_ptr<ChatBloc> chat,
                       ChatMessage::Dependencies bubbles, QWidget* parent = nullptr);
    ~ChatPinnedMessages() override;

    // A pinned message's bubble fields: delivered, never failed, and drawn as a people message.
    static ChatMessageFields fieldsOf(const Message& message, const ChatPinnedMessagesArguments& arguments,
                                      const QString& serverAddress);

    const std::vector<Message>& pinnedMessages() const { return pinned_; }
    VLayout* scaffold() const { return layout_; }
    VFullscreenLoader* loader() const { return loader_; }
    VNoContent* emptyPanel() const { return empty_; }
    QWidget* list() const { return list_; }
    const std::vector<ChatMessage*>& bubbles() const { return bubbles_; }
    // What shows now: the loader, the empty panel or the list.
    QWidget* shown() const;

private:
    void follow(const std::shared_ptr<const ChatState>& state);
    void showList();

    ChatPinnedMessagesArguments arguments_;
    std::shared_ptr<ChatBloc> chat_;
    ChatMessage::Dependencies bubbleDependencies_;
    std::vector<Message> pinned_;
    bool loading_ = false;
    OwnAnswers answers_;
    QStackedWidget* stack_;
    VFullscreenLoader* loader_;
    VNoContent* empty_;
    QWidget* list_;
    QVBoxLayout* column_;
    std::vector<ChatMessage*> bubbles_;
    VLayout* layout_;
};

} // namespace velmora
