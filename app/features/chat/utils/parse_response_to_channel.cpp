/*
 * Turns a store answer, whose records refer to each other by id, into nested channel maps that
 * ChatChannelModel reads. The order of steps matters: partners are indexed first, messages are
 * then joined with authors and attachments, parents are attached once those are complete, and
 * channels collect the results last. Records are copied before anything is added to them, so the
 * answer itself stays unchanged. The partner index points into the answer, which has to stay in
 * place during the call.
 */
#include "features/chat/utils/parse_response_to_channel.h"

#include "core/common/models/chat_channel_model.h"
#include "core/utils/json_reading.h"

#include <unordered_map>
#include <unordered_set>

namespace velmora {

using namespace json;

namespace {

// A missing key and a null both count as an empty list; a value of another type throws.
const Json& listIn(const Json& answer, std::string_view key)
{
    static const Json empty = Json::array();
    const Json* list = find(answer, key);
    if (!list || list->is_null()) {
        return empty;
    }
    if (!list->is_array()) {
        throw ReadError("\"" + std::string(key) + "\" of a discussion answer must be a list");
    }
    return *list;
}

qint64 referenceId(const Json& record, std::string_view key)
{
    return required<qint64>(required<Map>(record, key), "id");
}

// The partner under the id, or its bare reference when the answer lacks it.
Json partnerOr(const std::unordered_map<qint64, const Json*>& partners, qint64 id)
{
    const auto found = partners.find(id);
    return found != partners.end() ? *found->second : Json{{"id", id}};
}

} // namespace

std::vector<ChatChannel> parseResponseToChannel(const Json& answer)
{
    expectMap(answer, "a discussion answer");
    const Json& channels = listIn(answer, "discuss.channel");
    const Json& memberships = listIn(answer, "discuss.channel.member");
    const Json& messages = listIn(answer, "mail.message");
    const Json& attachments = listIn(answer, "ir.attachment");

    std::unordered_map<qint64, const Json*> partners;
    for (const Json& partner : listIn(answer, "res.partner")) {
        partners[required<qint64>(partner, "id")] = &partner; // a later copy of one partner wins
    }

    // Every message joined with its author and attachments first.
    std::vector<Json> joined;
    joined.reserve(messages.size());
    std::unordered_map<qint64, std::size_t> byId;
    for (const Json& message : messages) {
        Json copy = expectMap(message, "a message");
        copy["author"] = partnerOr(partners, referenceId(message, "author"));
        // The set drops repeated ids, and the joined attachments keep the order of the answer's
        // own list rather than that of "attachment_ids". Ids that are not integers are passed
        // over.
        std::unordered_set<qint64> wanted;
        if (const Json* ids = find(message, "attachment_ids"); ids && ids->is_array()) {
            for (const Json& id : *ids) {
                if (id.is_number_integer()) {
                    wanted.insert(id.get<qint64>());
                }
            }
        } else if (!attachments.empty()) {
            // A missing or malformed id list is tolerated only when the answer holds no
            // attachments at all, since nothing could be joined then.
            throw ReadError("\"attachment_ids\" must be a list");
        }
        Json own = Json::array();
        for (const Json& attachment : attachments) {
            const std::optional<qint64> id = typedOrNone<qint64>(attachment, "id");
            if (id && wanted.contains(*id)) {
                own.push_back(attachment);
            }
        }
        copy["attachments"] = std::move(own);
        if (const auto id = typedOrNone<qint64>(message, "id")) {
            byId.emplace(*id, joined.size()); // the first of a duplicated id, as a search finds it
        }
        joined.push_back(std::move(copy));
    }
    // Then the message each one answers, complete, from anywhere in the answer.
    std::vector<Json> parents;
    parents.reserve(joined.size());
    for (const Json& message : joined) {
        const std::optional<qint64> parentId = typedOrNone<qint64>(message, "parentMessage");
        const auto parent = parentId ? byId.find(*parentId) : byId.end();
        parents.push_back(parent != byId.end() ? joined[parent->second] : Json(false));
    }
    // Overwriting starts only after every parent has been copied, which ends the nesting at one
    // level: if 12 answers 11 and 11 answers 10, message 12 gets the whole of 11, whose
    // "parentMessage" is still the id 10.
    for (std::size_t i = 0; i < joined.size(); ++i) {
        joined[i]["parentMessage"] = std::move(parents[i]);
    }

    std::vector<ChatChannel> result;
    result.reserve(channels.size());
    for (const Json& record : channels) {
        Json channel = expectMap(record, "a channel");
        const qint64 id = required<qint64>(channel, "id");
        Json own = Json::array();
        for (std::size_t i = 0; i < joined.size(); ++i) {
            // joined was filled in step with messages, so one index names the same message in
            // both.
            if (referenceId(messages[i], "thread") == id) {
                own.push_back(joined[i]);
            }
        }
        Json members = Json::array();
        for (const Json& membership : memberships) {
            if (referenceId(membership, "thread") == id) {
                members.push_back(partnerOr(partners, referenceId(membership, "persona")));
            }
        }
        channel["messages"] = std::move(own);
        channel["members"] = std::move(members);
        if (const Json* parentRef = find(channel, "parent_channel_id"); parentRef && parentRef->is_object()) {
            const std::optional<qint64> parentId = typedOrNone<qint64>(*parentRef, "id");
            // Stays null when the parent channel is not in the answer. A parent that is found is
            // the plain record, without joined messages or members.
            Json parent = nullptr;
            for (const Json& candidate : channels) {
                // Without the test of parentId, a reference lacking an id would match a channel
                // lacking one, as two empty optionals compare equal.
                if (parentId && typedOrNone<qint64>(candidate, "id") == parentId) {
                    parent = candidate;
                    break;
                }
            }
            channel["parentChannel"] = std::move(parent);
        }
        result.push_back(ChatChannelModel::fromJson(channel));
    }
    return result;
}

} // namespace velmora
