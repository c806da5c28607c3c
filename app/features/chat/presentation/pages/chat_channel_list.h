#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/common/entity/message_author.h"
#include "core/common/entity/user.h"
#include "core/data/paging_controller.h"
#include "core/utils/json.h"
#include "core/utils/single_shot_timer.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// What the channel list holds, apart from how it looks: the channels drawn, in their order, as one
// page of a paging controller; who is typing in each of them; and the bus notices that change them.
// The rows move in place as messages arrive (a channel replaced, then moved where its new activity
// puts it), so the list keeps its scroll position and the row under the pointer.
//
// Every update is idempotent: the same notice applied twice leaves the list as after one.
class ChatChannelList final : public QObject {
    Q_OBJECT
public:
    using TimerFactory = std::function<std::unique_ptr<SingleShotTimer>()>;
    static constexpr std::chrono::seconds kTypingTimeout{5};

    // Typing lines clear on timers made by `typingTimers` (precise timers when none).
    explicit ChatChannelList(TimerFactory typingTimers = {}, QObject* parent = nullptr);
    ~ChatChannelList() override;

    PagingController<ChatChannel>& controller() { return controller_; }
    const PagingController<ChatChannel>& controller() const { return controller_; }

    // The signed-in person: their partner id tells their own messages and typing apart.
    void setUser(std::optional<User> user) { user_ = std::move(user); }
    const std::optional<User>& user() const { return user_; }

    // An answer to a channel request: the channels drawn, sorted, after those already listed (a
    // later answer adds only channels not listed yet).
    void addChannels(std::vector<ChatChannel> channels);

    // One bus notification: new messages and message changes of listed channels, and who is typing.
    // A notice of another kind, or one that cannot be read, changes nothing.
    void apply(const Json& notification);

    // The new messages of listed channels: each becomes its channel's last message, and the channel
    // moves where its activity now puts it.
    void applyNewMessages(const std::vector<Message>& messages);

    // Who is typing in the channel; empty when nobody is.
    const std::vector<MessageAuthor>& typingIn(qint64 channelId) const;
    // The timer that clears the channel's typing line; null before the channel's first typing notice.
    SingleShotTimer* typingTimerOf(qint64 channelId) const;

signals:
    // The channel's typing line changed.
    void typingChanged(qint64 channelId);

private:
    struct Typing {
        std::vector<MessageAuthor> members;
        std::unique_ptr<SingleShotTimer> timer;
    };

    void applyTyping(const Json& payload);
    void applyMessageChanges(const Json& payload);
    void resetTypingTimeout(qint64 channelId);
    void clearTyping(qint64 channelId);
    void placeBySort();
    std::optional<qint64> ownPartnerId() const;

    TimerFactory typingTimers_;
    PagingController<ChatChannel> controller_;
    std::optional<User> user_;
    std::map<qint64, Typing> typing_;
};

} // namespace velmora
