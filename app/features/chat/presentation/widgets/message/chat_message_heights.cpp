/*
 * Caches bubble heights first by message id and then by width, with one shape hash guarding all
 * the widths of a message. chatMessageShapeOf makes such a hash from the fields. A lookup with
 * another hash misses but leaves the old heights in place until keep() replaces them.
 */
#include "features/chat/presentation/widgets/message/chat_message_heights.h"

#include <QHash>

namespace velmora {

std::optional<int> ChatMessageHeights::heightOf(qint64 messageId, std::size_t shape, int width) const
{
    const auto kept = heights_.find(messageId);
    if (kept == heights_.end() || kept->second.shape != shape) {
        return std::nullopt;
    }
    const auto height = kept->second.byWidth.find(width);
    return height == kept->second.byWidth.end() ? std::nullopt : std::optional<int>(height->second);
}

void ChatMessageHeights::keep(qint64 messageId, std::size_t shape, int width, int height)
{
    // A new message gets an empty entry with shape 0 here; whether or not the next step resets it,
    // the height lands in an empty map.
    Kept& kept = heights_[messageId];
    if (kept.shape != shape) {
        kept = Kept{.shape = shape, .byWidth = {}};
    }
    kept.byWidth[width] = height;
}

std::size_t chatMessageShapeOf(const ChatMessageFields& fields, const QString& language, bool desktop)
{
    // has_value() goes in beside value_or(), so that a missing author name or parent text differs
    // from an empty one.
    std::size_t seed = qHashMulti(0, fields.text, fields.isMe, fields.time, fields.isPending, fields.isSent,
                                  fields.isFailed, fields.authorName.value_or(QString()), fields.authorName.has_value(),
                                  fields.parentText.value_or(QString()), fields.parentText.has_value(),
                                  fields.parentAuthorName.value_or(QString()), static_cast<bool>(fields.onResend),
                                  fields.isEdited, fields.isChannel, fields.isBot, language, desktop);
    if (fields.agentType) {
        seed = qHashMulti(seed, fields.agentType->id, fields.agentType->name);
    }
    for (const Attachment& attachment : fields.attachments) {
        seed = qHashMulti(seed, attachment.id, attachment.name, attachment.mimetype, attachment.size, attachment.checksum);
    }
    for (const ChatSource& source : fields.sources) {
        seed = qHashMulti(seed, source.title, source.url, source.imageUrls);
    }
    // Articles count by number only, so swapping one for another keeps the shape.
    return qHashMulti(seed, fields.articles.size(), fields.followUpQuestions);
}

} // namespace velmora
