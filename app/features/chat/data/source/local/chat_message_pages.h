#pragma once

#include "core/data/box_batch.h"
#include "core/data/box_database.h"
#include "core/utils/json.h"

#include <QtGlobal>

#include <cstddef>
#include <optional>

namespace velmora {

// How the chat box keeps one channel: its record under its own key without its messages, listing its
// message pages; the messages ordered by id in pages of at most kCapacity, each under its own key. A merge
// rewrites the record and the pages its messages fall into, however long the conversation.
// A record written before pages existed keeps its messages itself: it is still read, and it is turned
// into pages when it is next written.
class ChatMessagePages {
public:
    static constexpr std::size_t kCapacity = 40;

    // Writes the channel's JSON form (its "messages" into pages) over the stored record (none when new).
    static void put(BoxBatch& batch, qint64 channelId, Json channel, const std::optional<Json>& stored);
    // Removes the stored record and its pages.
    static void remove(BoxBatch& batch, qint64 channelId, const std::optional<Json>& stored);
    // True when the stored record keeps its messages itself (written before pages existed).
    static bool holdsMessages(const Json& stored);
    // The channel's JSON form, with its "messages", from its stored record and its pages. Throws
    // json::ReadError when the record's page list (a page number out of bounds included) or one of its
    // pages cannot be read.
    static Json read(qint64 channelId, Json stored, const BoxReader& reader);
    // Puts the messages (JSON forms) into the stored channel: a message of an id already held replaces it
    // unless the held copy was written later; none is held twice. The channel's messages-loaded flag
    // becomes `messagesLoaded`. False, writing nothing, when the channel is not stored or cannot be
    // read: it is then fetched anew.
    static bool merge(BoxBatch& batch, qint64 channelId, const Json& messages, bool messagesLoaded,
                      const BoxReader& reader);
};

} // namespace velmora
