/*
 * Draws a radio option by hand: a state layer, a ring with an inner dot when checked, a keyboard
 * focus ring and the label. The base class keeps the checked state, while sizeHint and paintEvent
 * share the same constants and font, so the measured width fits what is painted.
 */
#include "core/common/widgets/v_radio_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace velmora {

VRadioButton::VRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setFont(textTheme().bodyLarge.font());
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize VRadioButton::sizeHint() const
{
    // Measures with the font set in the constructor, which paintEvent also draws with.
    const int label = QFontMetrics(font()).horizontalAdvance(text());
    return {qCeil(kTarget + kLabelGap) + label, qCeil(kTarget)};
}

void VRadioButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF target(0, (height() - kTarget) / 2, kTarget, kTarget);
    paintStateLayer(painter, target, kTarget / 2, theme.colors.primary, InteractionState::of(*this, keyboardFocus_));
    // Disabled is tested first, so a disabled option is dimmed even when checked.
    const QColor ring = !isEnabled() ? withOpacity(theme.colors.onSurface, 0.38)
                        : isChecked() ? theme.colors.primary
                                      : theme.colors.onSurfaceVariant;
    const QRectF outer = QRectF(target.center() - QPointF(kRing / 2, kRing / 2), QSizeF(kRing, kRing));
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on its path, so an inset of 1 keeps the stroke inside the
    // 20-pixel circle.
    painter.drawEllipse(outer.adjusted(1, 1, -1, -1));
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        // An inset of 5 on each side leaves a dot 10 pixels across.
        painter.drawEllipse(outer.adjusted(5, 5, -5, -5));
    }
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, target, kTarget / 2, theme.components.focusRing);
    }
    painter.setPen(isEnabled() ? theme.colors.onSurface : withOpacity(theme.colors.onSurface, 0.38));
    painter.setFont(font());
    painter.drawText(QRectF(target.right() + kLabelGap, 0, width() - target.right() - kLabelGap, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace velmora
