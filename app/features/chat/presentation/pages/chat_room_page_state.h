#pragma once

#include "core/common/entity/attachment.h"
#include "core/common/entity/chat_agent.h"
#include "core/common/entity/chat_channel.h"
#include "core/common/entity/chat_config.h"
#include "core/common/entity/chat_llm.h"
#include "core/common/entity/message.h"
#include "core/common/entity/message_author.h"
#include "core/common/entity/user.h"
#include "core/common/enums/agent_types.h"
#include "core/common/enums/message_status.h"
#include "core/common/enums/paper_action_types.h"
#include "core/data/paging_controller.h"
#include "core/error/failure.h"
#include "core/route/route_arguments.h"
#include "core/services/research/bus/bus_channels.h"
#include "core/services/research/bus/socket_status.h"
#include "core/state/state_holder.h"
#include "core/utils/clock.h"
#include "core/utils/json.h"
#include "core/utils/single_shot_timer.h"

#include <QLoggingCategory>
#include <QObject>
#include <QTextDocument>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcChatRoom)

class AppConfigurationCubit;
class AppConfigurationState;
class AppSocketCubit;
class AppUserCubit;
class ChatBloc;
class ChatState;
class ChatTexts;

// Everything one conversation screen shows and does, without its widgets: the channel, found by uuid,
// by the other person or as the assistant channel; its messages newest first, paged in; and what the
// bus pushes landing in place (new messages, edits, send states, typing, presence, points, plan and
// the assistant's work). The page owns it and redraws on `changed`.
//
// Only the answers to its own latest requests count (the operation ids of its channel and page
// requests, and the channel a page carries), so another screen's answers, or the previous
// conversation's late page, never land here. Bus notices are applied once the conversation has
// loaded, each on its own: one that cannot be read is skipped and the rest of its frame applies.
//
// Whatever the conversation sends shows at once under a temporary id, after the plan and project
// checks of an assistant conversation; research and paper-finding requests wait a countdown the
// person may stop. The server's answer replaces the message or marks it failed, to be sent again.
// The checks are a convenience: the server enforces the same rules, and its refusal is a failed send.
class ChatRoomPageState final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = 60;
    static constexpr int kPageSize = 30;
    static constexpr std::chrono::seconds kTypingTimeout{5};
    static constexpr std::chrono::milliseconds kStickyHeaderTimeout{1500};
    // A row whose top is above this line (window coordinates) names the sticky header's day.
    static constexpr int kStickyLine = 100;
    // A research or paper-finding request waits this many ticks, one a second, before it is posted.
    static constexpr int kCountdownSeconds = 5;
    static constexpr std::chrono::seconds kCountdownTick{1};

    // What one send carries; each caller gives what it has.
    struct Send {
        std::optional<QString> message;
        std::optional<std::vector<Attachment>> attachments;
        std::optional<PaperActionTypes> actionType;
        std::optional<std::vector<qint64>> paperIds;
        // A failed message sent again.
        std::optional<qint64> messageId;
        // Only the end of a countdown: the message already waits under `countdownMessageId`.
        bool skipCountdown = false;
    };

    // A feature the person's plan does not include.
    enum class LockedFeature { agents, reportCustomization };
    Q_ENUM(LockedFeature)
    // The slug of the lowest plan that includes it: "pro" for the agents, "max" for report customisation.
    static QString requiredTier(LockedFeature feature);

    struct Dependencies {
        std::shared_ptr<ChatBloc> chat;
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppConfigurationCubit> configuration;
        // The words of a failed page, for the list's error view.
        std::function<QString(const Failure&)> describeFailure;
        // Precise timers when none are given.
        std::unique_ptr<SingleShotTimer> typingTimer = nullptr;
        std::unique_ptr<SingleShotTimer> stickyHeaderTimer = nullptr;
        // One tick of the send countdown at a time.
        std::unique_ptr<SingleShotTimer> countdownTimer = nullptr;
        // The wall clock of the sticky header's days and the temporary ids; the system's when none.
        std::shared_ptr<const Clock> clock = nullptr;
    };

    // A row of the message list as laid out: its item and the top of its row in window coordinates.
    struct RowTop {
        int item;
        int top;
    };

    ChatRoomPageState(ChatRoomArguments arguments, Dependencies dependencies, QObject* parent = nullptr);
    ~ChatRoomPageState() override;

    // Asks for the channel and starts following the user, the configuration, the bus and ChatBloc.
    void start();
    // New route arguments: another uuid, partner or assistant flag starts the conversation over.
    void setArguments(ChatRoomArguments arguments);
    // Asks for the channel again (the first time, and Retry after a failure).
    void getChannel();
    // The list's page request; a page asked for before the channel is known goes once it is.
    void getMessages(int pageKey);
    // The screen leaves: no channel is open any more, so its messages are announced again.
    void leave();
    // One bus notice as AppSocketCubit hands it out ({"id", "message": {"type", "payload"}}); nothing
    // before the conversation has loaded.
    void applyNotification(const Json& notification);
    // Every scroll of the list: the day of the row crossing the line shows over the list, and hides
    // 1.5 s after the last scroll.
    void updateStickyHeader(const std::vector<RowTop>& rows, const ChatTexts& texts);

    // Sends (or, for research and paper finding, starts the countdown of) one message; true when it went
    // ahead, false when a plan or project check refused it (its sheet is asked for, nothing is shown).
    bool sendMessage(Send send);
    // The countdown's Stop: the waiting message goes and its text is back in the composer.
    void stopCountDown();
    // A failed message again, under a new temporary id; the failed copy goes once the new one went ahead.
    void resendMessage(qint64 messageId);
    // A related question under an answer, asked of the chat agent.
    void sendFollowUp(const QString& question);
    // The composer's agent choice.
    void updateAgent(const ChatAgent& agent);
    // A configuration the settings dialog made: refused (the upgrade asked for) when the plan does not
    // include it, else kept and saved.
    void applyChatConfig(const ChatConfig& config);
    // Saves the configuration for the person; a failure reloads what is stored.
    void updateChatConfig(const ChatConfig& config);
    void onResetReply();
    // "free" or no plan.
    bool isFreePlan() const;
    bool isMaxPlan() const;

    const ChatRoomArguments& arguments() const { return arguments_; }
    PagingController<Message>& pagingController() { return pagingController_; }
    const PagingController<Message>& pagingController() const { return pagingController_; }
    int limit() const { return kLimit; }
    int pageKey() const { return pageKey_; }
    const std::optional<Message>& parentMessage() const { return parentMessage_; }
    const std::optional<User>& currentUser() const { return currentUser_; }
    const std::optional<MessageAuthor>& otherMember() const { return otherMember_; }
    const std::vector<MessageAuthor>& typingMembers() const { return typingMembers_; }
    bool isLoading() const { return isLoading_; }
    bool isChannelLoading() const { return isChannelLoading_; }
    // The last channel request failed: the page offers Retry and Back.
    bool channelFailed() const { return channelFailed_; }
    const std::vector<Message>& pinnedMessages() const { return pinnedMessages_; }
    const std::optional<ChatChannel>& channel() const { return channel_; }
    bool isProcessing() const { return isProcessing_; }
    const std::map<qint64, MessageStatus>& messageStatuses() const { return messageStatuses_; }
    SocketStatus socketStatus() const { return socketStatus_; }
    bool hasProject() const { return hasProject_; }
    const std::vector<ChatAgent>& agents() const { return agents_; }
    const std::optional<ChatAgent>& selectedAgent() const { return selectedAgent_; }
    const std::vector<ChatLlm>& llms() const { return llms_; }
    // The composer's text, owned here so it survives the composer's widgets.
    QTextDocument& textDocument() { return textDocument_; }
    const std::optional<double>& points() const { return points_; }
    const std::optional<QString>& package() const { return package_; }
    const ChatConfig& chatConfig() const { return chatConfig_; }
    int countdownSeconds() const { return countdownSeconds_; }
    bool isCountingDown() const { return isCountingDown_; }
    const std::optional<qint64>& countdownMessageId() const { return countdownMessageId_; }
    const QString& stickyDateLabel() const { return stickyDateLabel_; }
    bool showStickyHeader() const { return showStickyHeader_; }

signals:
    // Any field changed.
    void changed();
    // A check refused a send, an agent or a configuration: the page offers the upgrade.
    void upgradeNeeded(ChatRoomPageState::LockedFeature feature);
    // The paper agent was asked for without a research project.
    void projectNeeded();
    // A post failed; its message stays, marked failed.
    void sendFailed(const Failure& failure);
    // The configuration was not saved; what is stored is read again.
    void configFailed(const Failure& failure);

private:
    // Opening and the holders it follows (chat_room_page_state.cpp).
    void resetChatState();
    void getChatConfig(bool forceRemote = false);
    void getChatAgents();
    void getChatLlms();
    void setDefaultAgent(std::optional<AgentTypes> actionType = std::nullopt);
    void initAuthorAndSubscribe();
    void followUser(const std::optional<User>& user);
    void followConfiguration(const AppConfigurationState& state);
    void followChat(const std::shared_ptr<const ChatState>& state);
    void channelAnswered(const std::shared_ptr<const ChatState>& state);
    void pageAnswered(const std::shared_ptr<const ChatState>& state);
    void sendPageRequest(int pageKey);

    // Sending (chat_room_sending.cpp).
    qint64 nextTemporaryId();
    bool passesChecks();
    void startSendCountdown(Send send, qint64 temporaryId);
    void countdownTick();
    void post(const Send& send, qint64 temporaryId);
    void sendAnswered(const std::shared_ptr<const ChatState>& state);
    void sendRouteMessage();

    // The bus (chat_room_live_updates.cpp).
    void applyNotice(const Json& notification);
    void processTyping(const Json& payload);
    void processMessageInsert(const Json& payload);
    void processNewMessage(const Json& payload);
    void processPresence(const Json& payload);
    void processMessageStateUpdate(const Json& payload);
    void processResearchLogs(const Json& payload);
    void updateCurrentChannelMessages(const std::vector<Message>& messages);
    std::optional<qint64> ownPartnerId() const;

    ChatRoomArguments arguments_;
    Dependencies dependencies_;

    PagingController<Message> pagingController_;
    int pageKey_ = 0;
    std::optional<Message> parentMessage_;
    std::optional<User> currentUser_;
    std::optional<MessageAuthor> otherMember_;
    std::vector<MessageAuthor> typingMembers_;
    bool isLoading_ = true;
    bool isChannelLoading_ = false;
    bool channelFailed_ = false;
    std::vector<Message> pinnedMessages_;
    std::optional<ChatChannel> channel_;
    bool isProcessing_ = false;
    std::map<qint64, MessageStatus> messageStatuses_;
    SocketStatus socketStatus_ = SocketStatus::connected;
    bool hasProject_ = false;
    std::vector<ChatAgent> agents_;
    std::optional<ChatAgent> selectedAgent_;
    std::vector<ChatLlm> llms_;
    QTextDocument textDocument_;
    std::optional<double> points_;
    std::optional<QString> package_;
    ChatConfig chatConfig_ = ChatConfig::getDefault();
    int countdownSeconds_ = 0;
    bool isCountingDown_ = false;
    std::optional<qint64> countdownMessageId_;
    // What the running countdown sends at its end.
    std::optional<Send> countdownSend_;
    // The last temporary id given: the next is later even within one millisecond.
    qint64 lastTemporaryId_ = 0;
    // The route's request goes once, when the first page and the agents are in.
    bool routeMessageSent_ = false;
    bool agentsArrived_ = false;
    bool firstPageArrived_ = false;
    QString stickyDateLabel_;
    bool showStickyHeader_ = false;

    // The partner whose report configuration was asked for last.
    std::optional<qint64> configPartner_;
    // A page the list asked for while the channel was on its way.
    std::optional<int> pendingPageKey_;
    OwnAnswers channelAnswers_;
    OwnAnswers pageAnswers_;
    OwnAnswers configAnswers_;
    BusSubscription presence_;
};

} // namespace velmora
