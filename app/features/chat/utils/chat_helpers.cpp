/*
 * Turns pushed payloads and channel data into what the chat screens draw: the people typing, a
 * filled placeholder channel, an avatar address and the edited flag of a message body. The four
 * public functions keep no state between calls and do not call one another. The typing lookup
 * reads both its lists through listOr, which takes a missing list as empty and a value of another
 * type as an error.
 */
#include "features/chat/utils/chat_helpers.h"

#include "core/common/models/message_author_model.h"
#include "core/utils/json_reading.h"
#include "core/utils/skeleton_message.h"

#include <algorithm>

namespace velmora {

using namespace json;

namespace {

// The reference points into the payload, or at one shared empty array when the key is absent, so a
// caller may loop over it without a check while the payload lives.
const Json& listOr(const Json& payload, std::string_view key)
{
    static const Json empty = Json::array();
    const Json* list = find(payload, key);
    if (!list) {
        return empty;
    }
    if (!list->is_array()) {
        throw ReadError("\"" + std::string(key) + "\" of a typing notice must be a list");
    }
    return *list;
}

} // namespace

std::vector<MessageAuthor> updatePartnersTyping(const Json& payload, qint64 channelId, std::optional<qint64> userPartnerId)
{
    // The first pass gathers partner ids from the memberships; the second picks the matching
    // person records, so an id gathered twice does not list its person twice, and an id without a
    // record is left out.
    std::vector<qint64> typing;
    for (const Json& membership : listOr(payload, "discuss.channel.member")) {
        const Json* flag = find(membership, "isTyping");
        const Json* thread = find(membership, "thread");
        // A thread without an id compares unequal to any channel id, so it is skipped like another
        // channel's.
        if (!flag || *flag != true || !thread || typedOrNone<qint64>(*thread, "id") != channelId) {
            continue;
        }
        const std::optional<qint64> partner = typedOrNone<qint64>(required<Map>(membership, "persona"), "id");
        // With no userPartnerId the comparison holds for any partner, so nobody is excepted.
        if (partner && partner != userPartnerId) {
            typing.push_back(*partner);
        }
    }
    std::vector<MessageAuthor> people;
    for (const Json& partner : listOr(payload, "res.partner")) {
        const std::optional<qint64> id = typedOrNone<qint64>(partner, "id");
        if (id && std::find(typing.begin(), typing.end(), *id) != typing.end()) {
            people.push_back(MessageAuthorModel::fromJson(partner));
        }
    }
    return people;
}

ChatChannel getSkeletonChannel()
{
    ChatChannel channel;
    channel.id = 1;
    channel.channelType = QStringLiteral("channel");
    channel.name = QStringLiteral("Student Community");
    channel.description = QStringLiteral("General announcements for all employees.");
    channel.avatarCacheKey = QString();
    channel.createUid = 1;
    channel.fetchChannelInfoState = QStringLiteral("fetched");
    channel.groupBasedSubscription = true;
    channel.isEditable = true;
    channel.isPinned = true;
    channel.lastInterestDt = QStringLiteral("2024-12-17 18:32:29");
    channel.memberCount = 4;
    channel.messageNeedactionCounter = 0;
    channel.messageNeedactionCounterBusId = 1896;
    channel.muteUntilDt = false;
    channel.lastMessage = helpers::getSkeletonMessage();
    return channel;
}

QString getChatAvatarUrl(const QString& baseUrl, const ChatChannel& channel, const std::optional<User>& user,
                         const std::optional<QString>& cacheKey, const MessageAuthor* author)
{
    QString model;
    qint64 id = 0;
    // A given author takes precedence over the channel's own picture, whatever the channel type.
    if (channel.channelType != QLatin1String("chat") && !author) {
        model = QStringLiteral("discuss.channel");
        id = channel.parentChannel ? channel.parentChannel->id : channel.id;
    } else {
        model = QStringLiteral("res.partner");
        if (author) {
            id = author->id;
        } else {
            // When the user's partner is unknown, the search below stops at the first member. With
            // own id 7 and members 7 and 9, it stops at 9.
            const std::optional<qint64> own = user && user->partner ? std::optional<qint64>(user->partner->id) : std::nullopt;
            const auto other = std::find_if(channel.members.begin(), channel.members.end(),
                                            [&](const MessageAuthor& member) { return !own || member.id != *own; });
            if (other != channel.members.end()) {
                id = other->id;
            } else if (!channel.members.empty()) {
                id = channel.members.front().id; // nobody but the user: the user's own picture
            } else if (own) {
                // With neither members nor a known user the id stays 0.
                id = *own;
            }
        }
    }
    QString address = baseUrl + QStringLiteral("/api/content/%1/%2/avatar_128").arg(model).arg(id);
    if (cacheKey && !cacheKey->isEmpty()) {
        address += QStringLiteral("?unique=") + *cacheKey;
    }
    return address;
}

bool messageEdited(const std::optional<QString>& body)
{
    return body && body->contains(QLatin1String("o-mail-Message-edited"));
}

} // namespace velmora
