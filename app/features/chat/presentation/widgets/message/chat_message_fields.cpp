/*
 * Decides which parts of a message bubble are shown from its fields alone, and supplies the
 * picture addresses and clipboard text that go with it. Nothing is kept between calls.
 */
#include "features/chat/presentation/widgets/message/chat_message_fields.h"

#include "core/utils/html_text.h"

namespace velmora {

ChatMessageParts chatMessagePartsOf(const ChatMessageFields& fields)
{
    ChatMessageParts parts;
    parts.header = fields.authorName.has_value();
    const bool hasImages = !sourceImageUrlsOf(fields.sources).isEmpty();
    // Without an author name the header's parts keep their false defaults, so a failed message
    // then gets no retry either.
    if (parts.header) {
        parts.failureIcon = fields.isFailed;
        parts.time = !fields.isFailed && fields.isSent;
        parts.sourcesChip = !fields.sources.empty();
        parts.papersChip = !fields.articles.empty();
        parts.agentChip = fields.isBot && !fields.isMe && fields.agentType.has_value();
        parts.progressChip = fields.isBot && fields.isMe && fields.isPending;
        // Reads progressChip, which must therefore be set first.
        parts.retry = !parts.progressChip && fields.isFailed && static_cast<bool>(fields.onResend);
    }
    parts.replyPreview = fields.parentText.has_value() && !fields.isBot;
    // One valid image address among the sources replaces all the cards, so cards and images never
    // stand together.
    parts.sourceCards = fields.isBot && !fields.sources.empty() && !hasImages;
    parts.sourceImages = fields.isBot && hasImages;
    parts.actions = fields.isBot && !fields.isMe && !fields.isChannel;
    parts.followUps = fields.isBot && !fields.followUpQuestions.isEmpty();
    parts.markdown = fields.isBot;
    return parts;
}

QStringList sourceImageUrlsOf(const std::vector<ChatSource>& sources)
{
    QStringList urls;
    for (const ChatSource& source : sources) {
        urls += source.getValidImageUrls();
    }
    return urls;
}

QString copiedTextOf(const QString& text)
{
    // Only real tags: "p < 0.05 and n > 30" and TeX inequalities reach the clipboard whole.
    return helpers::removeHtmlTags(text);
}

} // namespace velmora
