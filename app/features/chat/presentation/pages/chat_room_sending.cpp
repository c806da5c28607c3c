// Sending: the plan and project checks, the message shown at once, the countdown of research and
// paper-finding requests, the post and its answer, resending, the agent choice and the report settings.

#include "features/chat/presentation/pages/chat_room_page_state.h"

#include "core/common/models/attachment_model.h"
#include "core/common/models/chat_config_model.h"
#include "core/common/models/message_model.h"
#include "core/utils/skeleton_message.h"
#include "features/chat/presentation/bloc/chat_bloc.h"

#include <algorithm>

namespace velmora {

namespace {

const QString kChat = agentSlug(AgentTypes::chat);
const QString kResearch = agentSlug(AgentTypes::research);
const QString kPaper = agentSlug(AgentTypes::paper);

// Looks at the tone and the citation style alone. A config that differs just in its model is not
// customised, so applyChatConfig takes it on any plan.
bool customised(const ChatConfig& config)
{
    const ChatConfig standard;
    return config.reportTone != standard.reportTone || config.reportCitationStyle != standard.reportCitationStyle;
}

// The report configuration as the assistant reads it with the message: "model" names the provider
// and the model (":" for the empty model that stands in until the person's configuration is in).
Json contextOf(const ChatConfig& config)
{
    Json context = ChatConfigModel::toJson(config);
    if (config.llm) {
        context["model"] = (config.llm->provider + u':' + config.llm->technicalName).toStdString();
    }
    return context;
}

} // namespace

QString ChatRoomPageState::requiredTier(LockedFeature feature)
{
    return feature == LockedFeature::agents ? QStringLiteral("pro") : QStringLiteral("max");
}

bool ChatRoomPageState::isFreePlan() const
{
    // An unknown package counts as free here and as not max in isMaxPlan, so paid features stay
    // refused until the plan is in.
    return !package_ || *package_ == QStringLiteral("free");
}

bool ChatRoomPageState::isMaxPlan() const
{
    return package_ && package_->toLower() == QStringLiteral("max");
}

// The clock's milliseconds, and past the last id given: two sends within one millisecond never share one.
qint64 ChatRoomPageState::nextTemporaryId()
{
    // With the last id and the clock both at 1000 the result is 1001; if the clock then falls back
    // to 900, the next id is 1002. The ids always rise.
    lastTemporaryId_ = std::max(dependencies_.clock->currentMillis(), lastTemporaryId_ + 1);
    return lastTemporaryId_;
}

// An assistant conversation takes the agents of the person's plan only, and the paper agent only
// with a research project.
bool ChatRoomPageState::passesChecks()
{
    if (!arguments_.isBot) {
        return true;
    }
    const QString slug = selectedAgent_ ? selectedAgent_->slug : QString();
    // The plan is checked before the project, so a free person who picked the paper agent is asked
    // to upgrade. This refusal resets the agent; a missing project leaves the choice as it is.
    if (slug != kChat && isFreePlan()) {
        isProcessing_ = false;
        emit changed();
        emit upgradeNeeded(LockedFeature::agents);
        setDefaultAgent();
        return false;
    }
    if (!hasProject_ && slug == kPaper) {
        emit projectNeeded();
        return false;
    }
    return true;
}

// Returns false when there is no channel or the checks refuse, and then no message has been added.
// A research or paper request passes through here twice: first to show the message and start the
// countdown, then from countdownTick, with skipCountdown set, to be posted.
bool ChatRoomPageState::sendMessage(Send send)
{
    if (!channel_ || !passesChecks()) {
        return false;
    }
    // The message is already in the list under the id the countdown kept. Going on from here would
    // insert it a second time under a new id.
    if (send.skipCountdown && countdownMessageId_) {
        post(send, *countdownMessageId_);
        return true;
    }
    // This id stands for the message until the answer comes: it is the list item's id, the key of
    // its status and the temp_message_id of the post.
    const qint64 temporaryId = nextTemporaryId();
    Json optimistic = MessageModel::toJson(helpers::getSkeletonMessage());
    Json author{{"id", ownPartnerId().value_or(0)}, {"name", currentUser_ ? currentUser_->name.toStdString() : std::string()}};
    if (currentUser_ && currentUser_->id) {
        author["userId"] = *currentUser_->id;
    }
    optimistic["id"] = temporaryId;
    optimistic["author"] = std::move(author);
    optimistic["body"] = send.message.value_or(QString()).toStdString();
    optimistic["attachments"] =
        send.attachments ? Json(json::arrayOf(*send.attachments, AttachmentModel::toJson)) : Json(nullptr);
    optimistic["writeDate"] = "";
    optimistic["createDate"] = "";
    optimistic["parentMessage"] = parentMessage_ ? MessageModel::toJson(*parentMessage_) : Json(false);
    pagingController_.insertAtStart({MessageModel::fromJson(optimistic)});
    if (channel_->isBot) {
        isProcessing_ = true;
    }
    messageStatuses_[temporaryId] = arguments_.isBot ? MessageStatus::in_progress : MessageStatus::pending;
    emit changed();
    const QString slug = selectedAgent_ ? selectedAgent_->slug : QString();
    // For these two agents nothing is sent yet: the request waits in countdownSend_, where
    // stopCountDown can still take it back.
    if (slug == kResearch || slug == kPaper) {
        if (!send.message) {
            send.message = QString();
        }
        startSendCountdown(std::move(send), temporaryId);
        return true;
    }
    post(send, temporaryId);
    return true;
}

// Hands the payload to ChatBloc without waiting; the outcome arrives in sendAnswered. channel_ is
// read unchecked, so the caller must have tested it, as sendMessage does.
void ChatRoomPageState::post(const Send& send, qint64 temporaryId)
{
    Json attachmentIds = Json::array();
    Json tokens = Json::array();
    // Ids and tokens are pushed in step, so the token at an index belongs to the attachment id at
    // the same index.
    for (const Attachment& attachment : send.attachments.value_or(std::vector<Attachment>{})) {
        attachmentIds.push_back(attachment.id);
        tokens.push_back(attachment.accessToken.reveal().toStdString());
    }
    // A paper action is the paper agent's work, whichever agent the composer shows.
    if (send.actionType) {
        // This comes before postData, which reads selectedAgent_. If agents_ has no paper agent,
        // the current choice is sent.
        const auto paper = std::find_if(agents_.begin(), agents_.end(), [](const ChatAgent& a) { return a.slug == kPaper; });
        if (paper != agents_.end()) {
            selectedAgent_ = *paper;
            emit changed();
        }
    }
    Json postData{
        {"body", send.message.value_or(QString()).toStdString()},
        {"message_type", "comment"},
        {"subtype_xmlid", "mail.mt_comment"},
        {"parent_id", parentMessage_ ? Json(parentMessage_->id) : Json(nullptr)},
        {"attachment_ids", std::move(attachmentIds)},
        {"agent_type_id", selectedAgent_ ? Json(selectedAgent_->id) : Json(nullptr)},
        {"action_type", send.actionType ? Json(paperActionName(*send.actionType).toStdString()) : Json(nullptr)},
        {"selected_article_ids", send.paperIds ? Json(*send.paperIds) : Json(nullptr)},
        {"temp_message_id", temporaryId},
        {"resend_message_id", send.messageId ? Json(*send.messageId) : Json(nullptr)},
    };
    dependencies_.chat->add(std::make_shared<const ChatSendMessage>(channel_->id, temporaryId, std::move(postData),
                                                                    contextOf(chatConfig_), std::move(tokens)));
    // Must come after postData is built, because parent_id is read from parentMessage_.
    onResetReply();
}

void ChatRoomPageState::startSendCountdown(Send send, qint64 temporaryId)
{
    countdownSeconds_ = kCountdownSeconds;
    isCountingDown_ = true;
    isProcessing_ = true;
    countdownMessageId_ = temporaryId;
    countdownSend_ = std::move(send);
    emit changed();
    dependencies_.countdownTimer->start(kCountdownTick);
}

void ChatRoomPageState::countdownTick()
{
    // Each tick starts the timer for the next one. From 3, the first tick shows 2, the second
    // shows 1 and the third posts the request, so 0 is never shown.
    if (countdownSeconds_ > 1) {
        --countdownSeconds_;
        emit changed();
        dependencies_.countdownTimer->start(kCountdownTick);
        return;
    }
    isCountingDown_ = false;
    emit changed();
    // The exchange empties countdownSend_ before sending, so a request is taken once; after
    // stopCountDown there is none, and a late tick posts nothing.
    if (std::optional<Send> send = std::exchange(countdownSend_, std::nullopt)) {
        send->skipCountdown = true;
        sendMessage(std::move(*send));
    }
}

// Withdraws the waiting message and puts its text back into textDocument_. With none waiting the
// index is -1, and the list and the text stay untouched.
void ChatRoomPageState::stopCountDown()
{
    dependencies_.countdownTimer->stop();
    countdownSend_.reset();
    const std::optional<qint64> waiting = std::exchange(countdownMessageId_, std::nullopt);
    const int index = waiting ? pagingController_.indexOf(Json(*waiting)) : -1;
    isCountingDown_ = false;
    isProcessing_ = false;
    if (index >= 0) {
        const QString text = pagingController_.items().at(index).body.value_or(QString());
        pagingController_.remove(Json(*waiting));
        messageStatuses_.erase(*waiting);
        textDocument_.setPlainText(text);
    }
    emit changed();
}

// Matches the answer to its message by the temporary id. A success swaps the provisional item for
// the posted one; a failure leaves it in the list, marked failed, where resendMessage can find it.
void ChatRoomPageState::sendAnswered(const std::shared_ptr<const ChatState>& state)
{
    if (const auto* posted = dynamic_cast<const ChatSendMessageSuccess*>(state.get())) {
        // Another screen's post, or one of a conversation since left.
        if (!messageStatuses_.contains(posted->temporaryId)) {
            return;
        }
        pagingController_.replace(Json(posted->temporaryId), posted->message);
        if (arguments_.isBot) {
            messageStatuses_[posted->temporaryId] = MessageStatus::sent;
            emit changed();
            setDefaultAgent();
            return;
        }
        emit changed();
    } else if (const auto* failed = dynamic_cast<const ChatSendMessageFailure*>(state.get())) {
        if (!messageStatuses_.contains(failed->temporaryId)) {
            return;
        }
        isProcessing_ = false;
        messageStatuses_[failed->temporaryId] = MessageStatus::failed;
        emit changed();
        emit sendFailed(failed->failure);
    }
}

void ChatRoomPageState::resendMessage(qint64 messageId)
{
    const QList<Message>& items = pagingController_.items();
    const auto found = std::find_if(items.begin(), items.end(), [&](const Message& m) { return m.id == messageId; });
    if (found == items.end()) {
        return;
    }
    // A copy, because sendMessage inserts into the very list that found points into.
    const Message failed = *found;
    // The old message is removed only once the new send is accepted, so a refusal loses nothing.
    // The retry gets a new temporary id and carries the old id as resend_message_id.
    if (!sendMessage({.message = failed.body, .attachments = failed.attachments, .messageId = messageId})) {
        return;
    }
    // Repeats until remove finds nothing, so duplicates under this id go as well.
    while (pagingController_.remove(Json(messageId))) {
    }
    messageStatuses_.erase(messageId);
    emit changed();
}

void ChatRoomPageState::sendFollowUp(const QString& question)
{
    // Must precede the send: sendMessage reads the selected agent for its checks and to choose
    // between countdown and direct post.
    setDefaultAgent(AgentTypes::chat);
    sendMessage({.message = question, .attachments = std::vector<Attachment>{}});
}

void ChatRoomPageState::sendRouteMessage()
{
    // The request goes once the page is in and, in the assistant's channel, the agent it names.
    const bool waitsForAgents = channel_ && channel_->isBot && !agentsArrived_;
    if (!arguments_.message || !arguments_.isBot || isProcessing_ || routeMessageSent_ || !firstPageArrived_
        || waitsForAgents) {
        return;
    }
    // Set before the signal and the send, so a call made from within them stops at the check
    // above. It stays set after a refusal, so there is no second try.
    routeMessageSent_ = true;
    isProcessing_ = true;
    emit changed();
    // passesChecks leaves isProcessing_ set when a project is missing, so a refusal is undone
    // here.
    if (!sendMessage({.message = arguments_.message, .attachments = std::vector<Attachment>{}})) {
        isProcessing_ = false;
        emit changed();
    }
}

void ChatRoomPageState::updateAgent(const ChatAgent& agent)
{
    selectedAgent_ = agent;
    emit changed();
    if (agent.slug == kChat || !isFreePlan()) {
        if (agent.slug == kPaper && !hasProject_) {
            emit projectNeeded();
            setDefaultAgent();
        }
        return;
    }
    isProcessing_ = false;
    emit changed();
    emit upgradeNeeded(LockedFeature::agents);
    setDefaultAgent();
}

void ChatRoomPageState::applyChatConfig(const ChatConfig& config)
{
    if (!isMaxPlan() && customised(config)) {
        isProcessing_ = false;
        emit changed();
        emit upgradeNeeded(LockedFeature::reportCustomization);
        return;
    }
    // Kept before the server answers. A failure is reported through configFailed, but the earlier
    // config is not put back.
    chatConfig_ = config;
    emit changed();
    updateChatConfig(config);
}

void ChatRoomPageState::updateChatConfig(const ChatConfig& config)
{
    // Without a partner nothing is saved on the server, yet chatConfig_ already holds the config
    // and contextOf sends it with messages.
    const std::optional<qint64> partner = ownPartnerId();
    if (!partner) {
        return;
    }
    const auto request = std::make_shared<const ChatUpdateConfig>(*partner, ChatConfigModel::toJson(config));
    // Bound before the request is added, so the answer cannot come ahead of its listener.
    configAnswers_ = dependencies_.chat->bindOwn(this, request->operationId(), [this](const auto& state) {
        if (const auto* failed = dynamic_cast<const ChatUpdateChatConfigFailure*>(state.get())) {
            emit configFailed(failed->failure);
        }
    });
    dependencies_.chat->add(request);
}

void ChatRoomPageState::onResetReply()
{
    if (parentMessage_) {
        parentMessage_.reset();
        emit changed();
    }
}

} // namespace velmora
