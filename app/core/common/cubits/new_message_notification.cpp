/*
 * Builds the desktop notification for one chat message from its author, body and channel.
 */
#include "core/common/cubits/new_message_notification.h"

#include "core/l10n/core_texts.h"
#include "core/utils/html_text.h"
#include "core/utils/json.h"
#include "l10n/app_localizations.h"

namespace velmora {

namespace {

QString titleOf(const Message& message, const AppLocalizations& texts)
{
    if (!message.author || !message.author->name) {
        return texts.core().notificationNewMessageTitle();
    }
    const QString name = message.author->name->trimmed();
    // With a name of only blanks, a message whose record is named "Plan" gets the general title;
    // one without a record name gets an empty title.
    if (name.isEmpty() && message.recordName && !message.recordName->isEmpty()) {
        return texts.core().notificationNewMessageTitle();
    }
    return name;
}

} // namespace

MessageNotification newMessageNotification(const Message& message, std::optional<qint64> channelId,
                                           const AppLocalizations& texts)
{
    std::optional<QString> payload;
    // Without a channel the payload stays unset, not an empty JSON object.
    if (channelId) {
        const Json chat{{"type", "chat"}, {"channelId", *channelId}, {"messageId", message.id}};
        payload = QString::fromUtf8(json::toBytes(chat));
    }
    // Blanks are collapsed last, so gaps and line breaks left by the stripping shrink too; a
    // message without a body gives an empty text.
    return MessageNotification{
        .body = helpers::stripHtml(helpers::stripHtmlTags(message.body.value_or(QString()))).simplified(),
        .channelId = channelId,
        .messageId = message.id,
        .payload = std::move(payload),
        .title = titleOf(message, texts),
    };
}

} // namespace velmora
