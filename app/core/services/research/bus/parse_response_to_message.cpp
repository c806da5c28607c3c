#include "core/services/research/bus/parse_response_to_message.h"

#include "core/common/models/message_model.h"
#include "core/utils/json_reading.h"

#include <unordered_map>
#include <unordered_set>

namespace velmora {

Q_LOGGING_CATEGORY(lcMessageStore, "velmora.bus.message_store")

using namespace json;

namespace {

const Json& listIn(const Json& store, std::string_view key)
{
    static const Json empty = Json::array();
    const Json* list = find(store, key);
    if (!list || list->is_null()) {
        return empty;
    }
    if (!list->is_array()) {
        throw ReadError("\"" + std::string(key) + "\" of a message store must be a list");
    }
    return *list;
}

// The records of a list by their "id"; records without an integer id cannot be referred to.
std::unordered_map<qint64, const Json*> byId(const Json& records)
{
    std::unordered_map<qint64, const Json*> index;
    for (const Json& record : records) {
        if (const auto id = typedOrNone<qint64>(record, "id")) {
            index.emplace(*id, &record); // the first of a duplicated id wins, as a search would find it
        }
    }
    return index;
}

class MessageStore {
public:
    explicit MessageStore(const Json& store)
        : messages_(listIn(expectMap(store, "a message store"), "mail.message")),
          partners_(byId(listIn(store, "res.partner"))),
          attachments_(listIn(store, "ir.attachment")),
          messagesById_(byId(messages_))
    {
    }

    const Json& messages() const { return messages_; }

    // The message map with its author record and its attachments.
    Json joined(const Json& message, bool withAuthor) const
    {
        Json copy = message;
        if (withAuthor) {
            joinAuthor(copy);
        }
        copy["attachments"] = attachmentsOf(copy);
        return copy;
    }

    // The parent's map, joined, or false when the parent is not in the store.
    Json parentOf(const Json& message) const
    {
        const std::optional<qint64> parentId = typedOrNone<qint64>(message, "parentMessage");
        const auto parent = parentId ? messagesById_.find(*parentId) : messagesById_.end();
        if (parent == messagesById_.end()) {
            return false;
        }
        return joined(*parent->second, true);
    }

private:
    void joinAuthor(Json& message) const
    {
        const Json* author = find(message, "author");
        const std::optional<qint64> authorId = author ? typedOrNone<qint64>(*author, "id") : std::nullopt;
        if (!authorId) {
            return;
        }
        // An author missing from the store keeps its reference: the message is still worth reading.
        if (const auto partner = partners_.find(*authorId); partner != partners_.end()) {
            message["author"] = *partner->second;
        }
    }

    Json attachmentsOf(const Json& message) const
    {
        std::unordered_set<qint64> wanted;
        for (const Json& id : required<List>(message, "attachment_ids")) {
            if (id.is_number_integer()) {
                wanted.insert(id.get<qint64>());
            }
        }
        Json attachments = Json::array();
        for (const Json& attachment : attachments_) {
            const std::optional<qint64> id = typedOrNone<qint64>(attachment, "id");
            if (id && wanted.contains(*id)) {
                attachments.push_back(attachment);
            }
        }
        return attachments;
    }

    const Json& messages_;
    std::unordered_map<qint64, const Json*> partners_;
    const Json& attachments_;
    std::unordered_map<qint64, const Json*> messagesById_;
};

bool leftOut(const Json& message, const MessageStoreFilter& filter)
{
    const std::optional<QString> body = typedOrNone<QString>(message, "body");
    if (body && body->contains(QLatin1String("o_channel_redirect"))) {
        return true;
    }
    if (filter.lastMessageId && typedOrNone<qint64>(message, "id") == filter.lastMessageId) {
        return true;
    }
    if (filter.channelId) {
        const Json* thread = find(message, "thread");
        if (!thread || typedOrNone<qint64>(*thread, "id") != filter.channelId) {
            return true;
        }
    }
    if (filter.excludeAuthorId) {
        const Json* author = find(message, "author");
        if (author && typedOrNone<qint64>(*author, "id") == filter.excludeAuthorId) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<Message> parseResponseToMessage(const Json& store, const MessageStoreFilter& filter)
{
    const MessageStore messages(store);
    std::vector<Message> result;
    for (const Json& message : messages.messages()) {
        try {
            expectMap(message, "a message");
            if (leftOut(message, filter)) {
                continue;
            }
            Json joined = messages.joined(message, filter.processAuthor);
            joined["parentMessage"] = messages.parentOf(message);
            result.push_back(MessageModel::fromJson(joined));
        } catch (const std::exception& e) {
            qCDebug(lcMessageStore).noquote() << "[parseResponseToMessage] ⚠️ A message was left out: "
                                                     + QString::fromUtf8(e.what());
        }
    }
    return result;
}

} // namespace velmora
