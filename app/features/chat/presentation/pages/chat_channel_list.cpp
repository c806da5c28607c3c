/*
 * Keeps the conversation list and its typing lines in step with bus notices. addChannels fills
 * controller_, and apply then sorts each notice by type and hands it on as new messages, changed
 * messages or typing. A channel that controller_ does not hold is passed over by all three.
 * Messages are written into the channels held there, while typing is kept apart in typing_, by
 * channel id, with a timer that clears the line when no further notice comes. Only new messages
 * lead to a new sort order.
 */
#include "features/chat/presentation/pages/chat_channel_list.h"

#include "core/common/models/message_model.h"
#include "core/data/update_paging_controller.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_reading.h"
#include "features/chat/utils/chat_helpers.h"
#include "features/chat/utils/sort_channels.h"

#include <QLoggingCategory>

#include <algorithm>
#include <set>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcChannelList, "velmora.chat.channels")

const Json& field(const Json& map, const char* key)
{
    // A missing key or a value that is no object gives this shared null, so lookups can be nested:
    // the id of an absent thread is simply null. Otherwise the result refers into the map, which
    // must outlive it.
    static const Json absent;
    if (!map.is_object()) {
        return absent;
    }
    const auto it = map.find(key);
    return it == map.end() ? absent : *it;
}

bool holdsMessage(const ChatChannel& channel, const Json& id)
{
    // The ids are compared as Json, so a pushed id of another kind, such as the string "42"
    // against the number 42, is unequal instead of an error.
    if (channel.lastMessage && Json(channel.lastMessage->id) == id) {
        return true;
    }
    return std::any_of(channel.messages.begin(), channel.messages.end(),
                       [&](const Message& message) { return Json(message.id) == id; });
}

} // namespace

ChatChannelList::ChatChannelList(TimerFactory typingTimers, QObject* parent)
    : QObject(parent), typingTimers_(std::move(typingTimers))
{
    if (!typingTimers_) {
        typingTimers_ = [] { return std::make_unique<PreciseSingleShotTimer>(); };
    }
}

// The typing timers go first, so none fires into a list on its way out.
ChatChannelList::~ChatChannelList()
{
    typing_.clear();
}

std::optional<qint64> ChatChannelList::ownPartnerId() const
{
    // Empty until both the user and their partner are known.
    return user_ && user_->partner ? std::optional<qint64>(user_->partner->id) : std::nullopt;
}

void ChatChannelList::addChannels(std::vector<ChatChannel> channels)
{
    sortChannels(channels);
    QList<ChatChannel> shown;
    for (ChatChannel& channel : channels) {
        // Filtering comes after sorting and keeps the order, so the shown channels need no second
        // sort.
        if (isChannelShown(channel)) {
            shown.append(std::move(channel));
        }
    }
    // The whole list is one page: it is the last, whatever it holds.
    updatePagingController(controller_, shown, 0, 0);
}

void ChatChannelList::apply(const Json& notification)
{
    // One try covers the whole notice, so a standard exception from a handler costs that notice
    // and a log line, not the caller. The two parts of a record notice are independent keys, and
    // one notice may bring both; typing is then applied first.
    try {
        const Json& message = field(notification, "message");
        const Json& type = field(message, "type");
        const Json& payload = field(message, "payload");
        if (!type.is_string() || !payload.is_object()) {
            qCDebug(lcChannelList) << "a bus notice without a type and a map for payload skipped";
            return;
        }
        if (type == "discuss.channel/new_message" && payload.contains("data")) {
            applyNewMessages(parseResponseToMessage(field(payload, "data")));
        } else if (type == "mail.record/insert") {
            if (payload.contains("discuss.channel.member")) {
                applyTyping(payload);
            }
            if (payload.contains("mail.message")) {
                applyMessageChanges(payload);
            }
        }
    } catch (const std::exception& error) {
        qCDebug(lcChannelList) << "a bus notice skipped:" << error.what();
    }
}

void ChatChannelList::applyNewMessages(const std::vector<Message>& messages)
{
    // By channel, each in arrival order.
    std::map<qint64, std::vector<Message>> groups;
    for (const Message& message : messages) {
        groups[message.resId].push_back(message);
    }
    bool changed = false;
    for (const auto& [channelId, group] : groups) {
        const int index = controller_.indexOf(Json(channelId));
        if (index < 0) {
            continue; // a conversation not listed comes with the next channel request
        }
        const ChatChannel& listed = controller_.items().at(index);
        std::set<qint64> arrived;
        for (const Message& message : group) {
            arrived.insert(message.id);
        }
        // A message that comes again replaces the held one and moves to the end. With 1, 2, 3 held
        // and 2, 4 arriving, the result is 1, 3, 2, 4, so no held message appears beside its newer
        // copy.
        std::vector<Message> combined;
        for (const Message& previous : listed.messages) {
            if (!arrived.contains(previous.id)) {
                combined.push_back(previous);
            }
        }
        combined.insert(combined.end(), group.begin(), group.end());
        const Message& latest = group.front();
        controller_.replace(listed.copyWith(std::move(combined), {.lastInterestDt = latest.createDate.value_or(QString()),
                                                                   .lastMessage = latest}));
        changed = true;
    }
    // Sorted once after all the groups, and not at all when none of their channels is listed.
    if (changed) {
        placeBySort();
    }
}

void ChatChannelList::applyMessageChanges(const Json& payload)
{
    const Json& records = field(payload, "mail.message");
    if (!records.is_array()) {
        throw json::ReadError("a message change whose records are not a list");
    }
    // Each listed channel's messages with the pushed keys written over them; the notice itself, which
    // other screens read too, stays as it came.
    const QList<ChatChannel> channels = controller_.items();
    for (const ChatChannel& channel : channels) {
        Json merged = Json::array();
        for (const Json& record : records) {
            const Json& id = field(record, "id");
            if (id.is_null() || !holdsMessage(channel, id)) {
                continue;
            }
            // The search result can be dereferenced untested because holdsMessage has just found
            // this id with the same comparison: if it is not the last message, it is among the
            // messages.
            const Message& current = channel.lastMessage && Json(channel.lastMessage->id) == id
                                       ? *channel.lastMessage
                                       : *std::find_if(channel.messages.begin(), channel.messages.end(),
                                                       [&](const Message& message) { return Json(message.id) == id; });
            Json full = MessageModel::toJson(current);
            // A record may bring only some of the keys, so it is laid over the full held message.
            // With two keys held as 1 and 2 and only the second pushed, as 3, the result is 1 and
            // 3.
            for (const auto& [key, value] : record.items()) {
                full[key] = value;
            }
            merged.push_back(std::move(full));
        }
        if (merged.empty()) {
            continue;
        }
        // Each channel gets its own copy of the payload, cut down to the records it holds, so the
        // parser returns no message of another channel.
        Json store = payload;
        store.erase("discuss.channel.member");
        store["mail.message"] = std::move(merged);
        // A change is not news: the message keeps its place, and the channel its own.
        ChatChannel updated = channel;
        // A message can be held twice, in the list and as the last message, so both places are
        // updated; otherwise they would show different versions.
        for (const Message& message : parseResponseToMessage(store, {.processAuthor = false})) {
            for (Message& held : updated.messages) {
                if (held.id == message.id) {
                    held = message;
                }
            }
            if (updated.lastMessage && updated.lastMessage->id == message.id) {
                updated.lastMessage = message;
            }
        }
        controller_.replace(updated);
    }
}

void ChatChannelList::applyTyping(const Json& payload)
{
    const Json& members = field(payload, "discuss.channel.member");
    if (!members.is_array()) {
        throw json::ReadError("typing members that are not a list");
    }
    // Only the channels the notice speaks of: a line elsewhere stays until its own time is up.
    std::set<qint64> channels;
    for (const Json& member : members) {
        const Json& id = field(field(member, "thread"), "id");
        // Ids of another kind are passed over, and the set makes several members of one thread
        // count as one channel.
        if (id.is_number_integer()) {
            channels.insert(id.get<qint64>());
        }
    }
    for (const qint64 channelId : channels) {
        if (controller_.indexOf(Json(channelId)) < 0) {
            continue;
        }
        std::vector<MessageAuthor> typing = updatePartnersTyping(payload, channelId, ownPartnerId());
        // Nobody left typing ends the line at once, without waiting for the timer.
        if (typing.empty()) {
            clearTyping(channelId);
            continue;
        }
        typing_[channelId].members = std::move(typing);
        emit typingChanged(channelId);
        resetTypingTimeout(channelId);
    }
}

void ChatChannelList::resetTypingTimeout(qint64 channelId)
{
    Typing& typing = typing_[channelId];
    // Created and connected once per channel, then reused. A connection made on each notice would
    // add up and call clearTyping several times for one firing.
    if (!typing.timer) {
        typing.timer = typingTimers_();
        connect(typing.timer.get(), &SingleShotTimer::fired, this, [this, channelId] { clearTyping(channelId); });
    }
    // Stopping first makes the time count from the latest notice: with notices at 0 and 3 seconds,
    // the line ends kTypingTimeout after the second.
    typing.timer->stop();
    typing.timer->start(kTypingTimeout);
}

void ChatChannelList::clearTyping(qint64 channelId)
{
    const auto found = typing_.find(channelId);
    if (found == typing_.end()) {
        return;
    }
    // The timer stays for the channel's next notice: it may be the one firing now.
    if (found->second.timer) {
        found->second.timer->stop();
    }
    // Signals only when somebody was shown, so clearing an empty line again stays silent.
    if (!found->second.members.empty()) {
        found->second.members.clear();
        emit typingChanged(channelId);
    }
}

const std::vector<MessageAuthor>& ChatChannelList::typingIn(qint64 channelId) const
{
    // The method returns a reference, so the empty answer must be an object that outlives the
    // call.
    static const std::vector<MessageAuthor> nobody;
    const auto found = typing_.find(channelId);
    return found == typing_.end() ? nobody : found->second.members;
}

SingleShotTimer* ChatChannelList::typingTimerOf(qint64 channelId) const
{
    const auto found = typing_.find(channelId);
    // Null until the channel has had its first typing line, since the timer is made only then.
    return found == typing_.end() ? nullptr : found->second.timer.get();
}

void ChatChannelList::placeBySort()
{
    QList<ChatChannel> sorted = controller_.items();
    sortChannels(sorted);
    // Works from the front, so the places before index already match the sorted order. With 1, 2,
    // 3 listed and 3, 1, 2 wanted, the first round moves 3 to the front and the other two rounds
    // find their channel in place: one move in all.
    for (int index = 0; index < sorted.size(); ++index) {
        const Json id(sorted[index].id);
        // The controller's items are read anew each round, because an earlier move has shifted
        // those behind it.
        if (pagingItemId(controller_.items().at(index)) != id) {
            controller_.move(id, index);
        }
    }
}

} // namespace velmora
