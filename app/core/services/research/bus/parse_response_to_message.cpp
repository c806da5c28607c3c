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

    // The message read with its author record (when asked for and the store has it), its attachments and
    // its parent joined from the store, without copying any of them.
    Message read(const Json& message, bool withAuthor)
    {
        MessageModel::Joined joined{.author = withAuthor ? authorOf(message) : nullptr,
                                    .attachments = attachmentsOf(message)};
        joined.parent = parentOf(message);
        return MessageModel::fromJson(message, joined);
    }

private:
    // An author missing from the store keeps its reference: the message is still worth reading.
    const Json* authorOf(const Json& message) const
    {
        const Json* author = find(message, "author");
        const std::optional<qint64> authorId = author ? typedOrNone<qint64>(*author, "id") : std::nullopt;
        if (!authorId) {
            return nullptr;
        }
        const auto partner = partners_.find(*authorId);
        return partner == partners_.end() ? nullptr : partner->second;
    }

    // The store's attachment records named by the message's "attachment_ids", in the store's order.
    std::vector<const Json*> attachmentsOf(const Json& message) const
    {
        const Json* ids = find(message, "attachment_ids");
        if (!ids || !ids->is_array()) {
            failField("attachment_ids", Kind<List>::name);
        }
        std::vector<const Json*> attachments;
        if (ids->empty()) {
            return attachments;
        }
        std::unordered_set<qint64> wanted;
        for (const Json& id : *ids) {
            if (id.is_number_integer()) {
                wanted.insert(id.get<qint64>());
            }
        }
        for (const Json& attachment : attachments_) {
            const std::optional<qint64> id = typedOrNone<qint64>(attachment, "id");
            if (id && wanted.contains(*id)) {
                attachments.push_back(&attachment);
            }
        }
        return attachments;
    }

    // The parent as it stands in the store, with its author and attachments joined (its own parent is
    // left as it is), or none when the store lacks it. Read once for all its replies.
    std::shared_ptr<const Message> parentOf(const Json& message)
    {
        const std::optional<qint64> parentId = typedOrNone<qint64>(message, "parentMessage");
        const auto parent = parentId ? messagesById_.find(*parentId) : messagesById_.end();
        if (parent == messagesById_.end()) {
            return nullptr;
        }
        if (const auto read = parents_.find(*parentId); read != parents_.end()) {
            return read->second;
        }
        const Json& record = *parent->second;
        MessageModel::Joined joined{.author = authorOf(record), .attachments = attachmentsOf(record)};
        auto shared = std::make_shared<const Message>(MessageModel::fromJson(record, joined));
        parents_.emplace(*parentId, shared);
        return shared;
    }

    const Json& messages_;
    std::unordered_map<qint64, const Json*> partners_;
    const Json& attachments_;
    std::unordered_map<qint64, const Json*> messagesById_;
    std::unordered_map<qint64, std::shared_ptr<const Message>> parents_;
};

bool leftOut(const Json& message, const MessageStoreFilter& filter)
{
    // Looked for in the body's UTF-8 text: the mark is plain ASCII.
    const Json* body = find(message, "body");
    if (body && body->is_string() && body->get_ref<const std::string&>().find("o_channel_redirect") != std::string::npos) {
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
    MessageStore messages(store);
    std::vector<Message> result;
    result.reserve(messages.messages().size());
    for (const Json& message : messages.messages()) {
        try {
            expectMap(message, "a message");
            if (leftOut(message, filter)) {
                continue;
            }
            result.push_back(messages.read(message, filter.processAuthor));
        } catch (const std::exception& e) {
            qCDebug(lcMessageStore).noquote() << "[parseResponseToMessage] ⚠️ A message was left out: "
                                                     + QString::fromUtf8(e.what());
        }
    }
    return result;
}

} // namespace velmora
