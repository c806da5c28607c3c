// What the bus pushes, applied to the open conversation in place: a notice is read on its own, and
// one that cannot be read (a field of another kind) is skipped with a debug line, the rest of its
// frame still applied.

#include "features/chat/presentation/pages/chat_room_page_state.h"

#include "core/common/models/message_author_model.h"
#include "core/common/models/message_model.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "features/chat/utils/chat_helpers.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace velmora {

namespace {

// A notice whose fields are not what its rule reads.
class UnreadableNotice : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a key without ever inserting it. An absent key gives a reference to one shared null value,
// so callers treat "missing" and "null" alike. Otherwise the reference points into `map`, which
// must outlive it.
const Json& field(const Json& map, const char* key)
{
    static const Json absent;
    const auto it = map.find(key);
    return it == map.end() ? absent : *it;
}

// A number or null; anything else is mistyped.
std::optional<double> numberOrNone(const Json& value, const char* what)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        throw UnreadableNotice(what);
    }
    return value.get<double>();
}

// Stricter than numberOrNone: a number written with a fraction part, such as 12.0, is refused as
// well, because ids must compare exactly.
std::optional<qint64> integerOrNone(const Json& value, const char* what)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number_integer()) {
        throw UnreadableNotice(what);
    }
    return value.get<qint64>();
}

std::optional<QString> textOrNone(const Json& value, const char* what)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw UnreadableNotice(what);
    }
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

void ChatRoomPageState::applyNotification(const Json& notification)
{
    // Nothing is applied before the conversation has loaded, and nothing is kept for later.
    if (!isLoading_ && channel_) {
        applyNotice(notification);
    }
}

// Checks the envelope, then hands the payload to the rule for its type. A throw from any rule ends
// here, so one bad notice cannot stop the next. The order of the tests counts: an insert holding
// both member and message records is taken as a typing notice. A type with no rule is passed over
// without a log line.
void ChatRoomPageState::applyNotice(const Json& notification)
{
    try {
        const Json& message = field(notification, "message");
        if (!message.is_object() || !field(message, "type").is_string() || !field(message, "payload").is_object()) {
            throw UnreadableNotice("not a notice with a type and a payload");
        }
        const std::string type = field(message, "type").get<std::string>();
        const Json& payload = field(message, "payload");
        if (type == "mail.record/insert" && payload.contains("discuss.channel.member")) {
            processTyping(payload);
        } else if (type == "mail.record/insert" && payload.contains("mail.message")) {
            processMessageInsert(payload);
        } else if (type == "discuss.channel/new_message" && payload.contains("data")) {
            processNewMessage(payload);
        } else if (type == "bus.bus/im_status_updated") {
            processPresence(payload);
        } else if (type == "research/points_update") {
            // The value is read before it is assigned, so a mistyped one throws and the old points
            // stay. A missing or null one clears them. The package below follows the same rule.
            points_ = numberOrNone(field(payload, "points"), "points that are not a number");
            emit changed();
        } else if (type == "research/package_update") {
            package_ = textOrNone(field(payload, "package"), "a package that is not a text");
            emit changed();
        } else if (type == "mail.record/update_state") {
            processMessageStateUpdate(payload);
        } else if (type == "research/logs") {
            processResearchLogs(payload);
        }
    } catch (const std::exception& error) {
        qCDebug(lcChatRoom) << "a bus notice skipped:" << error.what();
    }
}

void ChatRoomPageState::processTyping(const Json& payload)
{
    // The new list of typing members replaces the old one whole. Each notice also starts the timer
    // anew, so the line lasts while notices keep coming and times out after the last one.
    typingMembers_ = updatePartnersTyping(payload, channel_->id, ownPartnerId());
    emit changed();
    dependencies_.typingTimer->start(kTypingTimeout);
}

// Works in two passes: the loop checks and merges the records without touching the list, and only
// then are the changed messages replaced. A mistyped record thus throws before any row has
// changed.
void ChatRoomPageState::processMessageInsert(const Json& payload)
{
    const Json& records = field(payload, "mail.message");
    if (!records.is_array()) {
        throw UnreadableNotice("a message insert whose records are not a list");
    }
    // Each partial record written over the listed message it changes; the others are not ours.
    Json merged = Json::array();
    bool ours = false;
    for (const Json& record : records) {
        if (!record.is_object()) {
            throw UnreadableNotice("a message insert with a record that is not a map");
        }
        const std::optional<qint64> id = integerOrNone(field(record, "id"), "a record id that is not an integer");
        const int index = id ? pagingController_.indexOf(Json(*id)) : -1;
        const Json& thread = field(record, "thread");
        // One matching record is enough for the notice to concern this conversation: it is listed
        // here, or its res_id or its thread's id is the open channel. A record that is not listed
        // can still count, though it changes no row.
        ours = ours || index >= 0 || field(record, "res_id") == Json(channel_->id)
            || (thread.is_object() && field(thread, "id") == Json(channel_->id));
        if (index < 0) {
            continue;
        }
        // Starts from the whole listed message and writes the record's keys over it. A record with
        // only an id and a state changes the state and keeps the rest. Each key is replaced whole:
        // a nested map is not merged with the old one.
        Json full = MessageModel::toJson(pagingController_.items().at(index));
        for (const auto& [key, value] : record.items()) {
            full[key] = value;
        }
        merged.push_back(std::move(full));
    }
    if (!merged.empty()) {
        // The payload is copied with only its messages swapped, so the parser still finds the
        // other records that came with them.
        Json store = payload;
        store["mail.message"] = std::move(merged);
        for (const Message& changed : parseResponseToMessage(store, {.processAuthor = false})) {
            pagingController_.replace(changed);
        }
    }
    // The assistant works while the last record of this conversation says so.
    if (ours) {
        const Json& last = records.empty() ? Json() : records.back();
        // Recomputed from the notice each time, so a last record with another state, or with none,
        // ends the processing. Outside an assistant conversation this is always false.
        isProcessing_ = arguments_.isBot && last.is_object() && field(last, "state") == Json("in_progress");
    }
    emit changed();
}

void ChatRoomPageState::processNewMessage(const Json& payload)
{
    Json store = field(payload, "data");
    if (!store.is_object()) {
        throw UnreadableNotice("a new message whose data is not a store");
    }
    // A reply comes with the message it answers.
    const auto records = store.find("mail.message");
    // With exactly two records, the first is the reply and the second the message answered: for
    // ids 41 and 40, record 41 gets 40 as its parentMessage. The link is written into the local
    // copy, before parsing, so that the parser sees it.
    if (records != store.end() && records->is_array() && records->size() == 2 && (*records)[0].is_object()
        && (*records)[1].is_object()) {
        (*records)[0]["parentMessage"] = field((*records)[1], "id");
    }
    // The parser is told which channel is open, who the person is and the id of the channel's last
    // message, or 0 when it has none.
    const MessageStoreFilter filter{
        .channelId = channel_->id,
        .excludeAuthorId = ownPartnerId(),
        .lastMessageId = channel_->lastMessage ? channel_->lastMessage->id : 0,
    };
    const std::vector<Message> messages = parseResponseToMessage(store, filter);
    if (!messages.empty()) {
        // Only the first parsed message becomes a row, so a reply that came with the message it
        // answers adds one row, not two.
        updateCurrentChannelMessages({messages.front()});
    }
}

// Messages already listed are dropped by id, so a notice that repeats one adds no second row. The
// typing line is cleared even then, and its timer stopped, since nothing is left for it to clear.
void ChatRoomPageState::updateCurrentChannelMessages(const std::vector<Message>& messages)
{
    QList<Message> fresh;
    for (const Message& message : messages) {
        if (pagingController_.indexOf(Json(message.id)) < 0) {
            fresh.append(message);
        }
    }
    pagingController_.insertAtStart(fresh);
    // Whoever was typing has sent.
    typingMembers_.clear();
    dependencies_.typingTimer->stop();
    emit changed();
}

void ChatRoomPageState::processPresence(const Json& payload)
{
    if (channel_->channelType != QStringLiteral("chat") || !otherMember_) {
        return;
    }
    // The notice names whose presence changed: another partner's is not the other member's.
    if (integerOrNone(field(payload, "partner_id"), "a partner id that is not an integer") != otherMember_->id) {
        return;
    }
    const std::optional<QString> status = textOrNone(field(payload, "im_status"), "a presence that is not a text");
    // The member is rebuilt through its JSON form with one key changed, which keeps its other
    // fields as the model carries them. A null or missing status is written as null, so the old
    // presence does not linger.
    Json author = MessageAuthorModel::toJson(*otherMember_);
    author["im_status"] = status ? Json(status->toStdString()) : Json(nullptr);
    otherMember_ = MessageAuthorModel::fromJson(author);
    emit changed();
}

void ChatRoomPageState::processMessageStateUpdate(const Json& payload)
{
    const std::optional<qint64> messageId = integerOrNone(field(payload, "message_id"), "a message id that is not an integer");
    const std::optional<qint64> temporaryId =
        integerOrNone(field(payload, "temp_message_id"), "a temporary id that is not an integer");
    const std::optional<QString> status = textOrNone(field(payload, "status"), "a status that is not a text");
    // Checked before the lookup, so a notice without a status is logged as unreadable even when
    // its message is not listed.
    if (!status) {
        throw UnreadableNotice("a state update without a status");
    }
    const QList<Message>& items = pagingController_.items();
    // Either id may match: with message_id 90 and temp_message_id 3, the first row whose id is 90
    // or 3 is taken. An id missing from the notice equals no row's id.
    const auto found = std::find_if(items.begin(), items.end(), [&](const Message& message) {
        return message.id == messageId || message.id == temporaryId;
    });
    if (found == items.end()) {
        return;
    }
    // The changed copy is complete before replace() runs, so `found` is not read after the list
    // has been altered.
    pagingController_.replace(found->copyWith(*status));
    emit changed();
}

void ChatRoomPageState::processResearchLogs(const Json& payload)
{
    // A notice naming no channel counts: the assistant works for the person, in the channel open.
    const std::optional<qint64> channelId = integerOrNone(field(payload, "channel_id"), "a channel id that is not an integer");
    if (channelId && *channelId != channel_->id) {
        return;
    }
    // This only switches processing on, and processMessageInsert() switches it off. Further logs
    // while it is on emit nothing, which spares the page a redraw for each one.
    if (arguments_.isBot && !isProcessing_) {
        isProcessing_ = true;
        emit changed();
    }
}

} // namespace velmora
