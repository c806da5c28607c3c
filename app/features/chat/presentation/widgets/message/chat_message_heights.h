#pragma once

#include "features/chat/presentation/widgets/message/chat_message_fields.h"

#include <QtGlobal>

#include <map>
#include <optional>
#include <unordered_map>

namespace velmora {

// The heights of the conversation's bubbles by message id and width, kept for the whole
// conversation: a row made again for a message it showed before, or asked for its height at a width
// it had, lays out nothing. Each height holds for the shape it was measured with (what the message
// shows, the language and the device's avatar size): a message edited, failed or given sources has
// another shape and measures anew.
class ChatMessageHeights {
public:
    std::optional<int> heightOf(qint64 messageId, std::size_t shape, int width) const;
    // A height of another shape replaces every height kept for the message.
    void keep(qint64 messageId, std::size_t shape, int width, int height);
    // A part of the bubble asked for another height (a picture loaded).
    void forget(qint64 messageId) { heights_.erase(messageId); }

private:
    struct Kept {
        std::size_t shape = 0;
        std::map<int, int> byWidth;
    };
    std::unordered_map<qint64, Kept> heights_;
};

// Everything in a message's fields that its height follows, with the language and whether the
// avatar has its desktop size, in one hash.
std::size_t chatMessageShapeOf(const ChatMessageFields& fields, const QString& language, bool desktop);

} // namespace velmora
