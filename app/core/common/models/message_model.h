#pragma once

#include "core/common/entity/message.h"
#include "core/utils/json.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// Reads and writes the JSON form of `Message`.
struct MessageModel {
    // What a message store joins into a message in place of the message's own members; each one not given
    // is read from the message. Read this way, a message of a store is never copied to be joined.
    template <class Node>
    struct Joined {
        const Node* author = nullptr;                            // in place of "author"
        // Reads the author's record when given (a store reads each of its people once for all their messages).
        std::function<MessageAuthor(const Node&)> readAuthor;
        std::optional<std::vector<const Node*>> attachments;     // in place of "attachments"
        std::optional<std::shared_ptr<const Message>> parent;    // in place of "parentMessage" (null: none)
    };

    static Message fromJson(const Json& json);
    static Message fromJson(const Json& json, const Joined<Json>& joined);
    // The same reader over a document read in place.
    static Message fromElement(const json::Element& element);
    static Message fromElement(const json::Element& element, const Joined<json::Element>& joined);
    static Json toJson(const Message& record);
    // A copy whose parent and papers are converted as their own models convert them.
    static Message fromMessage(const Message& message);
};

} // namespace velmora
