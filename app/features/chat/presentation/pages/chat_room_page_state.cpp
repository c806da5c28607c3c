/*
 * Opens a conversation and keeps its fields in step with the cubits and the ChatBloc it is bound
 * to. start() asks for the channel and binds to the user, the configuration, the bus and the chat
 * states; a successful channel answer then leads to the presence subscription, the agent and model
 * requests and the page the list may be waiting for. Channel and page answers come through handles
 * tied to one operation id, while agents, models, configuration, pinned messages and send results
 * arrive through followChat. The user and the channel may come in either order, so both paths call
 * initAuthorAndSubscribe.
 */
#include "features/chat/presentation/pages/chat_room_page_state.h"

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/update_paging_controller.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/pages/chat_date_label.h"

#include <QDateTime>

#include <algorithm>

namespace velmora {

Q_LOGGING_CATEGORY(lcChatRoom, "velmora.chat.room")

namespace {

// Keeps a given timer and makes a precise one for null, so the rest of the class can use its
// timers without a null check.
template <class Timer>
std::unique_ptr<SingleShotTimer> orPrecise(std::unique_ptr<Timer> timer)
{
    return timer ? std::move(timer) : std::make_unique<PreciseSingleShotTimer>();
}

// Another uuid, partner or assistant flag is another conversation; the agent or the prepared
// message alone is not.
bool sameConversation(const ChatRoomArguments& a, const ChatRoomArguments& b)
{
    return a.uuid == b.uuid && a.partnerId == b.partnerId && a.isBot == b.isBot;
}

} // namespace

// Only prepares the timers and the clock; nothing is requested or followed until start().
ChatRoomPageState::ChatRoomPageState(ChatRoomArguments arguments, Dependencies dependencies, QObject* parent)
    : QObject(parent), arguments_(std::move(arguments)), dependencies_(std::move(dependencies))
{
    dependencies_.typingTimer = orPrecise(std::move(dependencies_.typingTimer));
    dependencies_.stickyHeaderTimer = orPrecise(std::move(dependencies_.stickyHeaderTimer));
    dependencies_.countdownTimer = orPrecise(std::move(dependencies_.countdownTimer));
    if (!dependencies_.clock) {
        dependencies_.clock = systemClock();
    }
    // Each timer now has two owners, the unique_ptr and this parent. Members are destroyed before
    // the QObject base, and a deleted child leaves its parent's list, so each timer is still
    // deleted once.
    dependencies_.typingTimer->setParent(this);
    dependencies_.stickyHeaderTimer->setParent(this);
    dependencies_.countdownTimer->setParent(this);
    QObject::connect(dependencies_.countdownTimer.get(), &SingleShotTimer::fired, this, [this] { countdownTick(); });
    // One timer serves all typing members: when it fires the whole list goes, not one member.
    QObject::connect(dependencies_.typingTimer.get(), &SingleShotTimer::fired, this, [this] {
        typingMembers_.clear();
        emit changed();
    });
    // Only the flag falls; stickyDateLabel_ keeps its text, which is why updateStickyHeader has a
    // branch that shows an unchanged label again.
    QObject::connect(dependencies_.stickyHeaderTimer.get(), &SingleShotTimer::fired, this, [this] {
        showStickyHeader_ = false;
        emit changed();
    });
}

// The timers go with the state (they are its children, stopped first so none fires on the way out: a
// countdown still running posts nothing); the presence channel is given up with `presence_`.
ChatRoomPageState::~ChatRoomPageState()
{
    dependencies_.typingTimer->stop();
    dependencies_.stickyHeaderTimer->stop();
    dependencies_.countdownTimer->stop();
}

void ChatRoomPageState::start()
{
    getChannel();
    dependencies_.users->bind(this, [this](const std::shared_ptr<const AppUserState>& state) {
        // Any state other than signed in is passed on as no user, which followUser ignores.
        const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get());
        followUser(signedIn ? std::optional<User>(signedIn->user) : std::nullopt);
    });
    dependencies_.configuration->bind(this, [this](const std::shared_ptr<const AppConfigurationState>& state) {
        followConfiguration(*state);
    });
    dependencies_.socket->bind(this, [this](const std::shared_ptr<const AppSocketState>& state) {
        // A new-message state says nothing about the connection; without this return the choice
        // below would read it as failed.
        if (dynamic_cast<const AppSocketNewMessage*>(state.get())) {
            return;
        }
        const SocketStatus status = dynamic_cast<const AppSocketConnecting*>(state.get()) ? SocketStatus::connecting
                                  : dynamic_cast<const AppSocketConnected*>(state.get())  ? SocketStatus::connected
                                                                                          : SocketStatus::failed;
        if (status != socketStatus_) {
            socketStatus_ = status;
            emit changed();
        }
    });
    dependencies_.socket->listenToNotifications(this, [this](const Json& notification) { applyNotification(notification); });
    dependencies_.chat->listen(this, [this](const std::shared_ptr<const ChatState>& state) { followChat(state); });
}

void ChatRoomPageState::setArguments(ChatRoomArguments arguments)
{
    // Compared before the move, which overwrites the old arguments. For the same conversation the
    // new ones are stored without any request.
    const bool same = sameConversation(arguments_, arguments);
    arguments_ = std::move(arguments);
    if (!same) {
        // The reset must come first: it empties channelAnswers_, which getChannel fills for the
        // new request.
        resetChatState();
        getChannel();
    }
}

// Clears what belongs to the conversation being left. channel_ keeps its old value until the next
// channel answer, so it is isChannelLoading_ that holds page requests back in the meantime.
void ChatRoomPageState::resetChatState()
{
    // The previous conversation's answers still on their way are not this one's.
    channelAnswers_ = {};
    pageAnswers_ = {};
    // Cleared before the refresh at the end, whose first request is parked here; clearing it
    // afterwards would lose that page.
    pendingPageKey_.reset();
    pageKey_ = 0;
    parentMessage_.reset();
    typingMembers_.clear();
    pinnedMessages_.clear();
    messageStatuses_.clear();
    // initAuthorAndSubscribe returns early while this is set, so it has to be empty for the next
    // conversation to get its own member and presence subscription.
    otherMember_.reset();
    presence_.cancel();
    selectedAgent_.reset();
    agents_.clear();
    hasProject_ = false;
    isProcessing_ = false;
    dependencies_.typingTimer->stop();
    // A request waiting its countdown was for the conversation left: it is not posted into the next.
    dependencies_.countdownTimer->stop();
    countdownSend_.reset();
    isCountingDown_ = false;
    countdownMessageId_.reset();
    routeMessageSent_ = false;
    agentsArrived_ = false;
    firstPageArrived_ = false;
    // The list asks for its first page again at once: it waits for the new channel.
    isChannelLoading_ = true;
    pagingController_.refresh();
    emit changed();
}

void ChatRoomPageState::getChannel()
{
    isChannelLoading_ = true;
    channelFailed_ = false;
    emit changed();
    const auto request = std::make_shared<const ChatGetChannel>(arguments_.uuid, arguments_.isBot, arguments_.partnerId,
                                                                arguments_.forceRemoteFetch);
    // Bound before the request is added, so that even an answer given during add() would be heard.
    channelAnswers_ = dependencies_.chat->bindOwn(this, request->operationId(),
                                                  [this](const auto& state) { channelAnswered(state); });
    dependencies_.chat->add(request);
}

void ChatRoomPageState::channelAnswered(const std::shared_ptr<const ChatState>& state)
{
    if (const auto* success = dynamic_cast<const ChatGetChannelSuccess*>(state.get())) {
        // The channel and the loading flag are set before the calls below, which read channel_ to
        // choose the other member, the agents and the page query.
        channel_ = success->channel;
        isChannelLoading_ = false;
        isLoading_ = false;
        emit changed();
        initAuthorAndSubscribe();
        getChatAgents();
        getChatLlms();
        dependencies_.socket->connect();
        dependencies_.socket->setActiveChannelId(channel_->id);
        // Tests whether a key is waiting, not its value, so page 0 counts. The exchange empties
        // the field before sending, so a parked page goes out once.
        if (const auto pending = std::exchange(pendingPageKey_, std::nullopt)) {
            sendPageRequest(*pending);
        }
    } else if (dynamic_cast<const ChatGetChannelFailure*>(state.get())) {
        // Never an endless loader: the page offers Retry and Back.
        isChannelLoading_ = false;
        // pendingPageKey_ is left alone here, so a Retry that succeeds still serves the page the
        // list is waiting for.
        channelFailed_ = true;
        emit changed();
    }
}

// Only one request can be parked: a later key replaces an earlier one, and channelAnswered sends
// it on success.
void ChatRoomPageState::getMessages(int pageKey)
{
    if (isChannelLoading_ || !channel_) {
        pendingPageKey_ = pageKey;
        return;
    }
    sendPageRequest(pageKey);
}

// The key decides only between two queries. Page 0 asks around the channel's last message, or
// around 0 when it has none. Any other page asks for what comes before the oldest message held:
// items run newest first, so with ids 90 down to 31 the query is before 31.
void ChatRoomPageState::sendPageRequest(int pageKey)
{
    pageKey_ = pageKey;
    Json query{{"limit", kLimit}};
    if (pageKey == 0) {
        query["around"] = channel_->lastMessage ? channel_->lastMessage->id : 0;
    } else {
        const QList<Message>& items = pagingController_.items();
        query["before"] = items.isEmpty() ? 0 : items.back().id;
    }
    const auto request = std::make_shared<const ChatGetMessages>(channel_->id, std::move(query));
    pageAnswers_ = dependencies_.chat->bindOwn(this, request->operationId(),
                                               [this](const auto& state) { pageAnswered(state); });
    dependencies_.chat->add(request);
}

void ChatRoomPageState::pageAnswered(const std::shared_ptr<const ChatState>& state)
{
    if (const auto* success = dynamic_cast<const ChatGetMessagesSuccess*>(state.get())) {
        // An answer for another channel is dropped without touching the list or the loading flag.
        if (!channel_ || success->channelId != channel_->id) {
            return;
        }
        const QList<Message> page(success->messages.begin(), success->messages.end());
        updatePagingController(pagingController_, page, kPageSize, pageKey_);
        isLoading_ = false;
        firstPageArrived_ = true;
        emit changed();
        // The route's message needs both the first page and the agents, and either may come last,
        // so followChat makes the same call.
        sendRouteMessage();
    } else if (const auto* failure = dynamic_cast<const ChatGetMessagesFailure*>(state.get())) {
        if (!channel_ || failure->channelId != channel_->id) {
            return;
        }
        processPagingControllerError(pagingController_, dependencies_.describeFailure(failure->failure));
        isLoading_ = false;
        emit changed();
    }
}

void ChatRoomPageState::followUser(const std::optional<User>& user)
{
    // Signing out leaves currentUser_ and what was derived from it as they were.
    if (!user) {
        return;
    }
    currentUser_ = user;
    emit changed();
    // The report configuration is the person's: asked for again only when the person changes.
    const std::optional<qint64> partner = ownPartnerId();
    // With partner 7 asked for last, a change to the same person's other details compares 7 with 7
    // and asks nothing, while partner 9 asks again. A user without a partner differs too, but
    // getChatConfig then returns early and configPartner_ stays 7.
    if (partner != configPartner_) {
        getChatConfig();
    }
    initAuthorAndSubscribe();
}

void ChatRoomPageState::followConfiguration(const AppConfigurationState& state)
{
    const auto* loaded = dynamic_cast<const AppConfigurationLoaded*>(&state);
    if (!loaded) {
        return;
    }
    // The bus's balance is newer than the configuration's: the configuration only fills a gap.
    if (!points_) {
        points_ = loaded->researchPointsBalance();
    }
    // Unlike the points, plan and project are taken from every loaded configuration.
    package_ = loaded->packageSlug();
    hasProject_ = loaded->hasProject();
    emit changed();
}

// The answer is not bound to this request; it comes back through followChat as a
// ChatGetChatConfigSuccess.
void ChatRoomPageState::getChatConfig(bool forceRemote)
{
    const std::optional<qint64> partner = ownPartnerId();
    if (!partner) {
        return;
    }
    configPartner_ = partner;
    dependencies_.chat->add(std::make_shared<const ChatGetConfig>(*partner, forceRemote));
}

void ChatRoomPageState::getChatAgents()
{
    if (channel_ && channel_->isBot) {
        dependencies_.chat->add(std::make_shared<const ChatGetAgents>(false));
    }
}

void ChatRoomPageState::getChatLlms()
{
    dependencies_.chat->add(std::make_shared<const ChatGetLlms>(true));
}

void ChatRoomPageState::setDefaultAgent(std::optional<AgentTypes> actionType)
{
    // With no type asked for, a selected search agent stays search; any other selection, or none,
    // becomes chat.
    if (!actionType) {
        actionType = selectedAgent_ && selectedAgent_->slug == agentSlug(AgentTypes::search) ? AgentTypes::search
                                                                                             : AgentTypes::chat;
    }
    const QString slug = agentSlug(*actionType);
    const auto agent = std::find_if(agents_.begin(), agents_.end(), [&](const ChatAgent& a) { return a.slug == slug; });
    // An agent missing from the list leaves the present selection unchanged.
    if (agent != agents_.end()) {
        selectedAgent_ = *agent;
    }
    emit changed();
}

void ChatRoomPageState::initAuthorAndSubscribe()
{
    // Runs from both followUser and channelAnswered, so it must bear repeated calls: once
    // otherMember_ is set, later calls do nothing. Channels of other types and channels without
    // members get no presence subscription.
    if (!channel_ || channel_->channelType != QStringLiteral("chat") || otherMember_ || channel_->members.empty()) {
        return;
    }
    const std::optional<qint64> own = ownPartnerId();
    const auto other = std::find_if(channel_->members.begin(), channel_->members.end(),
                                    [&](const MessageAuthor& member) { return member.id != own; });
    if (other == channel_->members.end()) {
        return;
    }
    // With own id 7 and members 7 and 9, the other member is 9 and the channel subscribed to is
    // odoo-presence-res.partner_9.
    otherMember_ = *other;
    // Only the other member's presence: one's own balance comes on one's own partner channel, and
    // another person's balance is theirs.
    presence_ = dependencies_.socket->subscribe({QStringLiteral("odoo-presence-res.partner_%1").arg(other->id)});
    emit changed();
}

// Every chat screen sees every chat state: these are the ones any screen's request answers for all.
void ChatRoomPageState::followChat(const std::shared_ptr<const ChatState>& state)
{
    if (const auto* agents = dynamic_cast<const ChatGetAgentsSuccess*>(state.get())) {
        agents_ = agents->agents;
        agentsArrived_ = true;
        emit changed();
        // Needs agents_ filled just above, and comes before sendRouteMessage so that the route's
        // agent is already selected when its message may go.
        setDefaultAgent(arguments_.selectedAgentType);
        sendRouteMessage();
    } else if (const auto* models = dynamic_cast<const ChatGetLlmsSuccess*>(state.get())) {
        llms_ = models->models;
        emit changed();
    } else if (const auto* config = dynamic_cast<const ChatGetChatConfigSuccess*>(state.get())) {
        chatConfig_ = config->configuration;
        emit changed();
    } else if (dynamic_cast<const ChatUpdateChatConfigSuccess*>(state.get())) {
        // The saved configuration is read back with the remote flag set, and chatConfig_ changes
        // when that answer arrives.
        getChatConfig(true);
    } else if (dynamic_cast<const ChatUpdateChatConfigFailure*>(state.get())) {
        // What the dialog showed was not kept: the stored configuration comes back.
        getChatConfig(true);
    } else if (dynamic_cast<const ChatSendMessageSuccess*>(state.get())
               || dynamic_cast<const ChatSendMessageFailure*>(state.get())) {
        sendAnswered(state);
    } else if (const auto* pinned = dynamic_cast<const ChatGetPinnedMessagesSuccess*>(state.get())) {
        // Pinned messages answered for another conversation reach this screen too, so the channel
        // id decides.
        if (channel_ && pinned->channelId == channel_->id) {
            pinnedMessages_ = pinned->messages;
            emit changed();
        }
    }
}

void ChatRoomPageState::leave()
{
    // A conversation opened over this one since is that one's to close.
    if (channel_ && dependencies_.socket->activeChannelId() == channel_->id) {
        dependencies_.socket->setActiveChannelId(std::nullopt);
    }
}

// Picks the day for the header from the laid-out rows. With tops 150, 90 and 40 for items 1, 2 and
// 3, item 1 is not above the line at 100, item 2 is, and its day is shown. An empty list returns
// before the timer is touched.
void ChatRoomPageState::updateStickyHeader(const std::vector<RowTop>& rows, const ChatTexts& texts)
{
    const QList<Message>& items = pagingController_.items();
    if (items.isEmpty()) {
        return;
    }
    // From the newest row: the first whose top is above the line.
    std::vector<RowTop> newestFirst = rows;
    std::sort(newestFirst.begin(), newestFirst.end(), [](const RowTop& a, const RowTop& b) { return a.item < b.item; });
    QString label;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(dependencies_.clock->currentMillis());
    for (const RowTop& row : newestFirst) {
        // Rows whose index matches no held message are passed over, which keeps at() within range.
        if (row.item < 0 || row.item >= items.size()) {
            continue;
        }
        if (row.top < kStickyLine) {
            label = getDateLabel(items.at(row.item).writeDate, now, texts);
            break;
        }
    }
    // An empty label means no row was above the line: the old text and visibility stay. Otherwise
    // changed() is emitted only when the text or the visibility differs, so scrolling within one
    // day causes no redraws.
    if (!label.isEmpty() && label != stickyDateLabel_) {
        stickyDateLabel_ = label;
        showStickyHeader_ = true;
        emit changed();
    } else if (!label.isEmpty() && !showStickyHeader_) {
        showStickyHeader_ = true;
        emit changed();
    }
    // Started on every call that gets this far, even with nothing new to show, so the hiding delay
    // counts from the latest scroll.
    dependencies_.stickyHeaderTimer->start(kStickyHeaderTimeout);
}

std::optional<qint64> ChatRoomPageState::ownPartnerId() const
{
    // Empty both before a user is known and for a user without a partner; getChatConfig then asks
    // for nothing.
    if (!currentUser_ || !currentUser_->partner) {
        return std::nullopt;
    }
    return currentUser_->partner->id;
}

} // namespace velmora
