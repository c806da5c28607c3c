/*
 * Draws a fixed-size source card by hand, moving a running y down through the badge row, the host
 * line and the title. The title comes last because its line count depends on the height the rows
 * above have left. A click, from the mouse or the keyboard, hands the source's address to
 * vLaunchUrl. The accessible name and description are set once in the constructor, as the source
 * does not change afterwards.
 */
#include "features/chat/presentation/widgets/chat_source_card.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/utils/launch_url.h"
#include "features/chat/presentation/widgets/source_avatar_painter.h"
#include "features/chat/presentation/widgets/source_host.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace velmora {
namespace {

constexpr qreal kPadding = 10;
constexpr qreal kBadge = 20;
constexpr qreal kSmallIcon = 14;
constexpr qreal kRowGap = 4;
constexpr qreal kTop = 6;
constexpr qreal kBottom = 3;

// The text cut to at most `lines` lines of `width`, the last one ending with an ellipsis when cut.
QStringList clampedLines(const QString& text, const QFont& font, qreal width, int lines)
{
    QStringList shown;
    // Newlines become line separators so that QTextLayout breaks there. The swap is one character
    // for one, so line positions still index the original text.
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    layout.beginLayout();
    int consumed = 0;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        shown << text.mid(line.textStart(), line.textLength());
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (!shown.isEmpty() && consumed < text.size()) {
        // The leftover text is joined to the last line before eliding, so the ellipsis falls where
        // the width runs out and not merely at the last word break.
        shown.last() = QFontMetricsF(font).elidedText(shown.last() + text.mid(consumed), Qt::ElideRight, width);
    }
    return shown;
}

} // namespace

ChatSourceCard::ChatSourceCard(int index, ChatSource source, QWidget* parent)
    : VPressable(parent), index_(index), source_(std::move(source))
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(source_.title.trimmed());
    // A blank title would leave a screen reader with nothing to say, so the host stands in.
    setAccessibleName(source_.title.trimmed().isEmpty() ? hostLine() : source_.title.trimmed());
    setAccessibleDescription(hostLine());
    setToolTip(source_.url);
    connect(this, &QAbstractButton::clicked, this, [this] { helpers::vLaunchUrl(source_.url); });
}

QString ChatSourceCard::hostLine() const
{
    return sourceHost(source_.url);
}

void ChatSourceCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the outline inside the widget and its centre on pixel centres.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintSurface(painter, card,
                 {.fill = ThemeColor(&ColorScheme::surface),
                  .border = ThemeColor(&ColorScheme::outlineVariant),
                  .radius = tokens::radiusMedium},
                 theme);
    paintStateLayer(painter, card, tokens::radiusMedium, theme.colors.onSurface, InteractionState::of(*this, keyboardFocus_),
                    tokens::rowStates);

    // 200 less 10 on each side leaves 180 for the content.
    const qreal inner = width() - 2 * kPadding;
    qreal y = kTop;
    paintSourceBadge(painter, QRectF(kPadding, y, kBadge, kBadge), index_, 10, devicePixelRatioF());
    velmora::icon(QStringLiteral("open_in_new"), kSmallIcon, theme.colors.onSurfaceVariant)
        .paint(&painter, QRectF(width() - kPadding - kSmallIcon, y + (kBadge - kSmallIcon) / 2, kSmallIcon, kSmallIcon)
                             .toAlignedRect());
    // Host text starts at 6 + 20 + 4 - 1 = 29.
    y += kBadge + kRowGap - 1;

    const QFont hostFont = textTheme().labelSmall.font();
    const QFontMetricsF hostMetrics(hostFont);
    velmora::icon(QStringLiteral("public"), 12, theme.components.primaryText)
        .paint(&painter, QRectF(kPadding, y + (hostMetrics.height() - 12) / 2, 12, 12).toAlignedRect());
    painter.setFont(hostFont);
    painter.setPen(theme.components.primaryText);
    const qreal hostLeft = kPadding + 12 + kRowGap;
    // Both the rectangle and the elision leave out the globe and its gap: 180 - 12 - 4 = 164.
    painter.drawText(QRectF(hostLeft, y, inner - 12 - kRowGap, hostMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     hostMetrics.elidedText(hostLine(), Qt::ElideRight, inner - 12 - kRowGap));
    y += hostMetrics.height();

    // The strip shows the title as it came, leading blanks and all.
    const QFont titleFont = textTheme().bodySmall.withWeight(600).font();
    const qreal lineHeight = QFontMetricsF(titleFont).height();
    painter.setFont(titleFont);
    painter.setPen(theme.colors.onSurface);
    const int room = std::max(1, std::min(2, int((height() - kBottom - y) / lineHeight)));
    for (const QString& line : clampedLines(source_.title, titleFont, inner, room)) {
        painter.drawText(QRectF(kPadding, y, inner, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, card, tokens::radiusMedium, theme.components.focusRing);
    }
}

} // namespace velmora
