#pragma once

#include "core/common/entity/message.h"
#include "core/utils/json.h"
#include "core/utils/json_document.h"

#include <QLoggingCategory>

#include <optional>
#include <vector>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcMessageStore)

// What parseResponseToMessage leaves out, and whether it joins the authors.
struct MessageStoreFilter {
    // Only messages of this thread.
    std::optional<qint64> channelId;
    // Not the messages of this author.
    std::optional<qint64> excludeAuthorId;
    // Not the message with this id.
    std::optional<qint64> lastMessageId;
    // Replace each message's author reference by the author's record from the store.
    bool processAuthor = true;
};

// The messages of a server message store, a map of the lists "mail.message", "res.partner" and
// "ir.attachment" (a missing list counts as empty), in the store's order.
//
// Each message gets its author from "res.partner" (an author the store lacks keeps its reference
// {"id": n}), its attachments from "ir.attachment" by "attachment_ids", and under "parentMessage"
// the parent's own map from the store with its author and attachments joined, or false when the
// parent is not in the store. The parent's own parent stays an id. Redirect notices ("o_channel_redirect"
// in the body) and the messages the filter names are left out; so is every message that cannot be
// read, with a debug line. The store is not changed.
//
// Throws json::ReadError when the store is not a map or one of its lists is not a list.
std::vector<Message> parseResponseToMessage(const Json& store, const MessageStoreFilter& filter = {});
// The same, read in place from a parsed reply.
std::vector<Message> parseResponseToMessage(const JsonDocument& store, const MessageStoreFilter& filter = {});

} // namespace velmora
