#include "core/common/models/chat_channel_model.h"

#include "core/common/models/message_author_model.h"
#include "core/common/models/message_model.h"
#include "core/utils/json_element.h"

#include <algorithm>

namespace velmora {

using namespace json;

namespace {

// The list under the key, read in place; anything else fails the read.
template <class Node>
typename NodeOps<Node>::Ref listIn(const Node& json, std::string_view key)
{
    const auto list = NodeOps<Node>::find(json, key);
    if (!list || !Kind<List>::matches(*list)) {
        failField(key, Kind<List>::name);
    }
    return *list;
}

// The parent channel's map, none when missing or null; anything else fails the read.
template <class Node>
std::optional<Node> parentIn(const Node& json)
{
    const auto parent = NodeOps<Node>::find(json, "parentChannel");
    if (!parent || NodeOps<Node>::isNull(*parent)) {
        return std::nullopt;
    }
    if (!Kind<Map>::matches(*parent)) {
        failField("parentChannel", Kind<Map>::name);
    }
    return std::optional<Node>(std::in_place, *parent);
}

// Redirect notices are the server's bookkeeping, never part of a conversation.
template <class Node>
bool isRedirectNotice(const Node& message)
{
    return typedOr<QString>(message, "body", QString()).contains(QLatin1StringView("o_channel_redirect"));
}

// The loaded messages, oldest first. Null entries are skipped; one unreadable message fails the channel.
template <class Node>
std::vector<Message> messagesOf(const Node& json)
{
    std::vector<Message> messages;
    for (const auto& message : NodeOps<Node>::items(listIn(json, "messages"))) {
        if (NodeOps<Node>::isNull(message) || isRedirectNotice(message)) {
            continue;
        }
        messages.push_back(readRecord<MessageModel>(message));
    }
    std::stable_sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.id < b.id; });
    return messages;
}

// A sub-channel goes by its parent's name.
template <class Node>
std::optional<QString> nameOf(const Node& json, const std::optional<Node>& parent)
{
    if (parent) {
        return optional<QString>(*parent, "name");
    }
    return typedOr<QString>(json, "name", QString());
}

template <class Node>
ChatChannel readChannel(const Node& json, bool isParent)
{
    expectMap(json, "channel");
    const NestingGuard guard("channel");
    std::vector<Message> messages = isParent ? std::vector<Message>() : messagesOf(json);
    std::vector<MessageAuthor> members =
        isParent ? std::vector<MessageAuthor>() : listOf(listIn(json, "members"), readRecord<MessageAuthorModel, ValueNode<Node>>);
    const std::optional<Node> parent = parentIn(json);
    // The last message is always the newest loaded one; a stored "last_message" is never read.
    std::optional<Message> lastMessage;
    if (!messages.empty()) {
        lastMessage = messages.back();
    }
    return ChatChannel{
        .id = required<qint64>(json, "id"),
        .uuid = typedOrNone<QString>(json, "uuid"),
        .allowPublicUpload = typedOr<bool>(json, "allow_public_upload", false),
        .anonymousCountry = typedOr<bool>(json, "anonymous_country", false),
        .anonymousName = typedOr<bool>(json, "anonymous_name", false),
        .authorizedGroupFullName = typedOrNone<QString>(json, "authorizedGroupFullName"),
        .avatarCacheKey = typedOrNone<QString>(json, "avatarCacheKey"),
        .channelType = required<QString>(json, "channel_type"),
        .createUid = required<qint64>(json, "create_uid"),
        .customChannelName = typedOr<bool>(json, "custom_channel_name", false),
        .customNotifications = typedOr<bool>(json, "custom_notifications", false),
        .defaultDisplayMode = typedOr<bool>(json, "defaultDisplayMode", false),
        .description = typedOrNone<QString>(json, "description"),
        .fetchChannelInfoState = typedOrNone<QString>(json, "fetchChannelInfoState"),
        .fromMessageId = unchanged(json, "from_message_id"),
        .groupBasedSubscription = required<bool>(json, "group_based_subscription"),
        .isEditable = typedOr<bool>(json, "is_editable", false),
        .isPinned = typedOr<bool>(json, "is_pinned", false),
        .lastInterestDt = typedOrNone<QString>(json, "last_interest_dt"),
        .memberCount = required<qint64>(json, "memberCount"),
        .messageNeedactionCounter = required<qint64>(json, "message_needaction_counter"),
        .messageNeedactionCounterBusId = required<qint64>(json, "message_needaction_counter_bus_id"),
        .muteUntilDt = unchanged(json, "mute_until_dt"),
        .name = nameOf(json, parent),
        .parentChannelId = unchanged(json, "parent_channel_id"),
        .parentChannel = parent ? std::make_shared<const ChatChannel>(readChannel(*parent, true)) : nullptr,
        .members = std::move(members),
        .messages = std::move(messages),
        .lastMessage = std::move(lastMessage),
        .isLocked = typedOr<bool>(json, "is_locked", false),
        .isBot = typedOr<bool>(json, "is_bot", false),
        .messagesLoaded = typedOr<bool>(json, "messages_loaded", false),
        .supportType = typedOrNone<QString>(json, "support_type"),
        .isSupport = typedOr<bool>(json, "is_support", false),
        .userChannelUUID = typedOrNone<QString>(json, "user_subchannel_uuid"),
    };
}

} // namespace

ChatChannel ChatChannelModel::fromJson(const Json& json, bool isParent)
{
    return readChannel(json, isParent);
}

ChatChannel ChatChannelModel::fromElement(const json::Element& element, bool isParent)
{
    return readChannel(Fields(element), isParent);
}

Json ChatChannelModel::toJson(const ChatChannel& record)
{
    // A sub-channel read its name from its parent's map: that map is written back with that name, not with
    // the name the parent goes by (its own parent's, when it has one), so a read and a write change nothing.
    Json parent = nullptr;
    if (record.parentChannel) {
        parent = toJson(*record.parentChannel);
        parent["name"] = record.name;
    }
    const Json lastMessage = record.lastMessage ? MessageModel::toJson(*record.lastMessage) : Json(nullptr);
    // The cache keeps a channel's last message even when no page of its messages was loaded: an empty
    // list is written as the last message alone (null when there is none, which reads back as no message).
    const Json messages =
        record.messages.empty() ? Json::array({lastMessage}) : arrayOf(record.messages, MessageModel::toJson);
    return Json{
        {"id", record.id},
        {"uuid", record.uuid},
        {"allow_public_upload", record.allowPublicUpload},
        {"anonymous_country", record.anonymousCountry},
        {"anonymous_name", record.anonymousName},
        {"authorizedGroupFullName", record.authorizedGroupFullName},
        {"avatarCacheKey", record.avatarCacheKey},
        {"channel_type", record.channelType},
        {"create_uid", record.createUid},
        {"custom_channel_name", record.customChannelName},
        {"custom_notifications", record.customNotifications},
        {"defaultDisplayMode", record.defaultDisplayMode},
        {"description", record.description},
        {"fetchChannelInfoState", record.fetchChannelInfoState},
        {"from_message_id", record.fromMessageId},
        {"group_based_subscription", record.groupBasedSubscription},
        {"is_editable", record.isEditable},
        {"is_pinned", record.isPinned},
        {"last_interest_dt", record.lastInterestDt},
        {"memberCount", record.memberCount},
        {"message_needaction_counter", record.messageNeedactionCounter},
        {"message_needaction_counter_bus_id", record.messageNeedactionCounterBusId},
        {"mute_until_dt", record.muteUntilDt},
        {"name", record.name},
        {"parent_channel_id", record.parentChannelId},
        {"parentChannel", std::move(parent)},
        {"members", arrayOf(record.members, MessageAuthorModel::toJson)},
        {"messages", messages},
        {"last_message", lastMessage},
        {"is_locked", record.isLocked},
        {"is_bot", record.isBot},
        {"messages_loaded", record.messagesLoaded},
        {"support_type", record.supportType},
        {"is_support", record.isSupport},
        {"user_subchannel_uuid", record.userChannelUUID},
    };
}

} // namespace velmora
