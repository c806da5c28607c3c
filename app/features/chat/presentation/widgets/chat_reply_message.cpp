/*
 * Flattens the quoted message into one plain string and lays it out beside a reply icon, in no
 * more than kMaxLines lines. The painted text, the reported height and the list of shown lines all
 * come from layOut, so they agree on where the lines break. Nothing is cached: layOut runs again
 * for each paint and size query, so a change of language needs only updateGeometry and update.
 */
#include "features/chat/presentation/widgets/chat_reply_message.h"

#include "core/common/widgets/live_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/utils/html_text.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/l10n_helper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace velmora {
namespace {

constexpr qreal kIcon = 16;
constexpr qreal kGap = 8;

QFont paragraphFont()
{
    return textTheme().bodySmall.withSize(12).font();
}

} // namespace

// Result of one layout pass. The layout sits behind a shared_ptr because QTextLayout can be
// neither copied nor moved, while this struct is returned by value. When `cut` is true the layout
// holds one line more than `lines` counts, so loops must stop at `lines`.
struct ChatReplyMessage::Laid {
    std::shared_ptr<QTextLayout> layout;
    int lines = 0;
    bool cut = false;
    qreal height = 0;
};

ChatReplyMessage::ChatReplyMessage(std::optional<QString> authorName, std::optional<QString> text, QWidget* parent)
    : QWidget(parent), authorName_(std::move(authorName)), text_(std::move(text))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    keepTranslated(this, [this](const AppLocalizations&) {
        setAccessibleName(paragraph());
        updateGeometry();
        update();
    });
}

QString ChatReplyMessage::prefix() const
{
    // An empty author counts as a missing one, so no bare colon appears.
    return authorName_ && !authorName_->isEmpty() ? *authorName_ + QStringLiteral(": ") : QString();
}

QString ChatReplyMessage::body() const
{
    // Text made of nothing but markup or blanks ends up empty here and so gets the fallback too.
    const QString plain = text_ && !text_->isEmpty() ? helpers::stripHtmlTags(*text_).simplified() : QString();
    return plain.isEmpty() ? l10n(this).chat().chatReplyNoMessage() : plain;
}

QString ChatReplyMessage::paragraph() const
{
    return prefix() + body();
}

ChatReplyMessage::Laid ChatReplyMessage::layOut(qreal width) const
{
    Laid laid;
    const QString whole = paragraph();
    laid.layout = std::make_shared<QTextLayout>(whole, paragraphFont());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Set before the lines are made, since bold glyphs differ in width and change where the text
    // breaks.
    laid.layout->setFormats({QTextLayout::FormatRange{0, int(prefix().size()), bold}});
    const qreal textWidth = std::max<qreal>(1, width - kIcon - kGap);
    laid.layout->beginLayout();
    qreal y = 0;
    while (laid.lines < kMaxLines) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(textWidth);
        line.setPosition({0, y});
        y += line.height();
        ++laid.lines;
    }
    // Asks for one line past the limit only to learn whether text is left over; its height is not
    // added to y.
    laid.cut = laid.layout->createLine().isValid();
    laid.layout->endLayout();
    laid.height = std::max(y, kIcon);
    return laid;
}

QStringList ChatReplyMessage::linesAt(qreal width) const
{
    const Laid laid = layOut(width);
    QStringList lines;
    const QString whole = paragraph();
    for (int i = 0; i < laid.lines; ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        lines << whole.mid(line.textStart(), line.textLength());
    }
    if (laid.cut && !lines.isEmpty()) {
        const QTextLine last = laid.layout->lineAt(laid.lines - 1);
        // Elides everything from the start of the last line to the end of the paragraph, so there
        // is surplus text for the ellipsis to replace.
        lines.last() = QFontMetricsF(paragraphFont()).elidedText(whole.mid(last.textStart()), Qt::ElideRight,
                                                               last.width());
    }
    return lines;
}

int ChatReplyMessage::heightForWidth(int width) const
{
    return qCeil(layOut(width).height);
}

QSize ChatReplyMessage::sizeHint() const
{
    const int width = 320;
    return {width, heightForWidth(width)};
}

QSize ChatReplyMessage::minimumSizeHint() const
{
    return {qCeil(kIcon + kGap + 40), qCeil(kIcon)};
}

void ChatReplyMessage::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    icon(QStringLiteral("reply"), kIcon, theme.colors.primary).paint(&painter, QRect(0, 0, int(kIcon), int(kIcon)));
    const Laid laid = layOut(width());
    painter.setPen(theme.colors.onSurface);
    const QPointF origin(kIcon + kGap, 0);
    const QString whole = paragraph();
    const int prefixLength = int(prefix().size());
    for (int i = 0; i < laid.lines; ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        const bool last = i == laid.lines - 1;
        if (!(last && laid.cut)) {
            line.draw(&painter, origin);
            continue;
        }
        // The last shown line ends with an ellipsis; its bold part stays bold.
        QFontMetricsF metrics(paragraphFont());
        const QString rest = metrics.elidedText(whole.mid(line.textStart()), Qt::ElideRight, line.width());
        QTextLayout tail(rest, paragraphFont());
        // The prefix length counts from the start of the paragraph, so it is shifted to this line:
        // a prefix of 50 with the line starting at 40 leaves 10 bold characters, and a prefix of 5
        // leaves none.
        const int boldLeft = std::max(0, prefixLength - line.textStart());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        tail.setFormats({QTextLayout::FormatRange{0, boldLeft, bold}});
        tail.beginLayout();
        QTextLine only = tail.createLine();
        // The elision was measured in the regular weight and the bold part can be wider. The 8
        // extra keeps it from wrapping, as only this one line is created.
        only.setLineWidth(line.width() + 8);
        only.setPosition(line.position());
        tail.endLayout();
        tail.draw(&painter, origin);
    }
}

} // namespace velmora
