#include "core/services/research/bus/parse_response_to_message.h"

#include "core/common/models/message_author_model.h"
#include "core/common/models/message_model.h"
#include "core/utils/json_element.h"

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace velmora {

Q_LOGGING_CATEGORY(lcMessageStore, "velmora.bus.message_store")

using namespace json;

namespace {

// A record of a list held for the whole read at a stable address: a Json record where it stands in the
// store, a document's record by its handle.
template <class Node>
using Held = std::conditional_t<std::is_same_v<Node, Json>, std::reference_wrapper<const Json>, Node>;

// The records of a list: a missing or null list is empty.
template <class Node>
std::vector<Held<Node>> listIn(const Node& store, std::string_view key)
{
    const auto list = NodeOps<Node>::find(store, key);
    if (!list || NodeOps<Node>::isNull(*list)) {
        return {};
    }
    if (!NodeOps<Node>::isArray(*list)) {
        throw ReadError("\"" + std::string(key) + "\" of a message store must be a list");
    }
    std::vector<Held<Node>> records;
    records.reserve(NodeOps<Node>::size(*list));
    for (const auto& record : NodeOps<Node>::items(*list)) {
        records.push_back(record);
    }
    return records;
}

// The records of a list by their "id"; records without an integer id cannot be referred to.
template <class Node>
std::unordered_map<qint64, const Node*> byId(const std::vector<Held<Node>>& records)
{
    std::unordered_map<qint64, const Node*> index;
    for (const Node& record : records) {
        if (const auto id = typedOrNone<qint64>(record, "id")) {
            index.emplace(*id, &record); // the first of a duplicated id wins, as a search would find it
        }
    }
    return index;
}

template <class Node>
class MessageStore {
public:
    explicit MessageStore(const Node& store)
        : messages_(listIn(expectMap(store, "a message store"), "mail.message")),
          partnerList_(listIn(store, "res.partner")),
          partners_(byId<Node>(partnerList_)),
          attachments_(listIn(store, "ir.attachment")),
          messagesById_(byId<Node>(messages_))
    {
    }

    const std::vector<Held<Node>>& messages() const { return messages_; }

    // The message read with its author record (when asked for and the store has it), its attachments and
    // its parent joined from the store, without copying any of them.
    Message read(const Node& message, bool withAuthor)
    {
        MessageModel::Joined<Node> joined{.author = withAuthor ? authorOf(message) : nullptr,
                                          .readAuthor = readAuthor(),
                                          .attachments = attachmentsOf(message)};
        joined.parent = parentOf(message);
        return readJoined(message, joined);
    }

private:
    // An author missing from the store keeps its reference: the message is still worth reading.
    static Message readJoined(const Node& message, const MessageModel::Joined<Node>& joined)
    {
        if constexpr (std::is_same_v<Node, Json>) {
            return MessageModel::fromJson(message, joined);
        } else {
            return MessageModel::fromElement(message, joined);
        }
    }

    // Each person of the store is read once: their record is the same for every message of theirs.
    std::function<MessageAuthor(const Node&)> readAuthor()
    {
        return [this](const Node& partner) {
            if (const auto read = authors_.find(&partner); read != authors_.end()) {
                return read->second;
            }
            return authors_.emplace(&partner, readRecord<MessageAuthorModel>(partner)).first->second;
        };
    }

    const Node* authorOf(const Node& message) const
    {
        const auto author = NodeOps<Node>::find(message, "author");
        const std::optional<qint64> authorId = author ? typedOrNone<qint64>(*author, "id") : std::nullopt;
        if (!authorId) {
            return nullptr;
        }
        const auto partner = partners_.find(*authorId);
        return partner == partners_.end() ? nullptr : partner->second;
    }

    // The store's attachment records named by the message's "attachment_ids", in the store's order.
    std::vector<const Node*> attachmentsOf(const Node& message) const
    {
        const auto ids = NodeOps<Node>::find(message, "attachment_ids");
        if (!ids || !NodeOps<Node>::isArray(*ids)) {
            failField("attachment_ids", Kind<List>::name);
        }
        std::vector<const Node*> attachments;
        if (NodeOps<Node>::size(*ids) == 0) {
            return attachments;
        }
        std::unordered_set<qint64> wanted;
        for (const auto& id : NodeOps<Node>::items(*ids)) {
            if (NodeOps<Node>::isInteger(id)) {
                wanted.insert(NodeOps<Node>::int64(id));
            }
        }
        for (const Node& attachment : attachments_) {
            const std::optional<qint64> id = typedOrNone<qint64>(attachment, "id");
            if (id && wanted.contains(*id)) {
                attachments.push_back(&attachment);
            }
        }
        return attachments;
    }

    // The parent as it stands in the store, with its author and attachments joined (its own parent is
    // left as it is), or none when the store lacks it. Read once for all its replies.
    std::shared_ptr<const Message> parentOf(const Node& message)
    {
        const std::optional<qint64> parentId = typedOrNone<qint64>(message, "parentMessage");
        const auto parent = parentId ? messagesById_.find(*parentId) : messagesById_.end();
        if (parent == messagesById_.end()) {
            return nullptr;
        }
        if (const auto read = parents_.find(*parentId); read != parents_.end()) {
            return read->second;
        }
        const Node& record = *parent->second;
        MessageModel::Joined<Node> joined{
            .author = authorOf(record), .readAuthor = readAuthor(), .attachments = attachmentsOf(record)};
        auto shared = std::make_shared<const Message>(readJoined(record, joined));
        parents_.emplace(*parentId, shared);
        return shared;
    }

    const std::vector<Held<Node>> messages_;
    const std::vector<Held<Node>> partnerList_;
    std::unordered_map<qint64, const Node*> partners_;
    const std::vector<Held<Node>> attachments_;
    std::unordered_map<qint64, const Node*> messagesById_;
    std::unordered_map<qint64, std::shared_ptr<const Message>> parents_;
    std::unordered_map<const Node*, MessageAuthor> authors_;
};

template <class Node>
bool leftOut(const Node& message, const MessageStoreFilter& filter)
{
    // Looked for in the body's UTF-8 text: the mark is plain ASCII.
    const auto body = NodeOps<Node>::find(message, "body");
    if (body && NodeOps<Node>::isString(*body) && NodeOps<Node>::text(*body).find("o_channel_redirect") != std::string_view::npos) {
        return true;
    }
    if (filter.lastMessageId && typedOrNone<qint64>(message, "id") == filter.lastMessageId) {
        return true;
    }
    if (filter.channelId) {
        const auto thread = NodeOps<Node>::find(message, "thread");
        if (!thread || typedOrNone<qint64>(*thread, "id") != filter.channelId) {
            return true;
        }
    }
    if (filter.excludeAuthorId) {
        const auto author = NodeOps<Node>::find(message, "author");
        if (author && typedOrNone<qint64>(*author, "id") == filter.excludeAuthorId) {
            return true;
        }
    }
    return false;
}

template <class Node>
std::vector<Message> readMessageStore(const Node& store, const MessageStoreFilter& filter)
{
    MessageStore<Node> messages(store);
    std::vector<Message> result;
    result.reserve(messages.messages().size());
    for (const Node& message : messages.messages()) {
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

} // namespace

std::vector<Message> parseResponseToMessage(const Json& store, const MessageStoreFilter& filter)
{
    return readMessageStore(store, filter);
}

std::vector<Message> parseResponseToMessage(const JsonDocument& store, const MessageStoreFilter& filter)
{
    return readDocument(store, [&](const auto& root) { return readMessageStore(root, filter); });
}

} // namespace velmora
