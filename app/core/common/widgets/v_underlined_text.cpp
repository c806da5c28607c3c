/*
 * Draws one line of text with a thin bar along its bottom edge, and behaves as a link when it has
 * a callback. Mouse release, the keyboard and the accessible press then all run that same
 * callback; without one the widget sets up no focus, cursor or link role. Its size comes from the
 * text and the font, so a change of text has to reach the layout as well as the screen.
 */
#include "core/common/widgets/v_underlined_text.h"

#include "core/common/widgets/accessibility.h"
#include "core/theme/theme_controller.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kLineHeight = 1;
// Focus from the keyboard: a faint wash behind the text (the text has no room for a ring around it).
constexpr qreal kFocusRadius = 4;
constexpr qreal kFocusWash = 0.16;

} // namespace

VUnderlinedText::VUnderlinedText(const QString& text, std::function<void()> onTap, VUnderlinedTextStyle style,
                                 QWidget* parent)
    : QWidget(parent), text_(text), onTap_(std::move(onTap)), style_(std::move(style))
{
    // Set on the widget itself, so that sizeHint, underline and paintEvent all measure and draw
    // with the same font.
    setFont(style_.text.font());
    setAccessibleName(text_);
    // Holds the widget at its size hint. The text is painted from the left and the bar is placed
    // within the text's width, so extra width would only leave empty space on the right.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (onTap_) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        AccessibleTraits& traits = AccessibleTraits::of(this);
        traits.setRole(QAccessible::Link);
        traits.press = onTap_;
    }
}

void VUnderlinedText::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

QSize VUnderlinedText::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up so that a fraction of a pixel is not clipped: a width of 40.2 gives 41.
    return {qCeil(metrics.horizontalAdvance(text_)), qCeil(metrics.height())};
}

QRectF VUnderlinedText::underline() const
{
    // The bar (15 per unit, 5 high, 4 below the text) is cut to the text's own box: what shows is
    // its part inside, one pixel along the bottom edge.
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(text_);
    // size() counts UTF-16 units, so a character stored as a surrogate pair adds two units to the
    // bar.
    const qreal barWidth = kBarWidthPerUnit * text_.size();
    const qreal shown = qMin(textWidth, barWidth);
    // Centred under the text: 4 units give a bar of 60, which under a text 80 wide starts at 10.
    // Under a text only 30 wide it is limited to 30 and starts at 0.
    return {(textWidth - shown) / 2, height() - kLineHeight, shown, kLineHeight};
}

void VUnderlinedText::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() && keyboardFocus_.visible()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.components.focusRing, kFocusWash));
        painter.drawRoundedRect(QRectF(rect()), kFocusRadius, kFocusRadius);
    }
    painter.setPen(style_.color ? style_.color->resolve(theme) : palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
    painter.fillRect(underline(), style_.decorationColor ? style_.decorationColor->resolve(theme) : theme.colors.primary);
}

void VUnderlinedText::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the position test lets the user cancel by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

void VUnderlinedText::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (onTap_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        onTap_();
        // Returning here leaves the key event accepted, so it does not go on to the parent. Other
        // keys, and all keys when there is no callback, take the base handling.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velmora
