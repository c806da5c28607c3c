/*
 * Shows a message as two stacked labels, the author above the body stripped of its HTML. show()
 * fills both labels through two static functions that need no widget, so the same texts can be had
 * without a row.
 */
#include "features/chat/presentation/widgets/chat_plain_message_row.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/html_text.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QVBoxLayout>

namespace velmora {

ChatPlainMessageRow::ChatPlainMessageRow(QWidget* parent)
    : QWidget(parent),
      author_(new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurfaceVariant))),
      text_(new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface)))
{
    text_->setWordWrap(true);
    // Fixed to plain text, so characters that still look like markup after stripping are shown as
    // they are.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceSm), int(tokens::spaceLg), int(tokens::spaceSm));
    column->setSpacing(int(tokens::spaceXs));
    column->addWidget(author_);
    column->addWidget(text_);
}

// "You" needs both an author and a known own id that match. Otherwise the author's name is used,
// and a missing author or name gives an empty string.
QString ChatPlainMessageRow::authorOf(const Message& message, std::optional<qint64> ownPartnerId, const ChatTexts& texts)
{
    const bool own = message.author && ownPartnerId && message.author->id == *ownPartnerId;
    return own ? texts.chatRoomYou()
               : message.author.and_then([](const MessageAuthor& a) { return a.name; }).value_or(QString());
}

QString ChatPlainMessageRow::textOf(const Message& message)
{
    return helpers::stripHtmlTags(message.body.value_or(QString()));
}

// Replaces both texts, so a row can be reused for another message. The name hides QWidget::show()
// on this type.
void ChatPlainMessageRow::show(const Message& message, std::optional<qint64> ownPartnerId)
{
    author_->setText(authorOf(message, ownPartnerId, l10n(this).chat()));
    text_->setText(textOf(message));
}

} // namespace velmora
