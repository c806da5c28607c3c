/*
 * Replaces the style's drawing of a check box with the theme's own, while QCheckBox still keeps
 * the checked state. Painting goes from back to front: the interaction layer, the filled or
 * outlined box, then the focus ring.
 */
#include "core/common/widgets/v_check_box.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QtMath>

namespace velmora {

namespace {

constexpr qreal kDisabledOpacity = 0.38;

} // namespace

VCheckBox::VCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setFixedSize(qCeil(kTarget), qCeil(kTarget));
    // Makes Qt repaint when the pointer enters or leaves, which the hover look in paintEvent()
    // depends on.
    setAttribute(Qt::WA_Hover);
}

void VCheckBox::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF((width() - kBox) / 2, (height() - kBox) / 2), QSizeF(kBox, kBox));
    const bool enabled = isEnabled();
    // A disabled box gets no interaction layer, only the faded colours below.
    if (enabled) {
        paintStateLayer(painter, QRectF(rect()), kTarget / 2, theme.colors.primary,
                        InteractionState::of(*this, keyboardFocus_));
    }
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? theme.colors.primary : withOpacity(theme.colors.onSurface, kDisabledOpacity));
        painter.drawRoundedRect(box, 3, 3);
        velmora::icon(QStringLiteral("check"), kBox - 2, enabled ? theme.colors.onPrimary : theme.colors.surface,
                      IconStyle::filled)
            .paint(&painter, box.toAlignedRect(), Qt::AlignCenter);
    } else {
        const QColor edge = enabled ? theme.colors.onSurfaceVariant : withOpacity(theme.colors.onSurface, kDisabledOpacity);
        painter.setPen(QPen(edge, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so an inset of 1 puts the outer edge exactly
        // on box. The outer corner radius becomes 2 + 1 = 3, matching the checked box, so toggling
        // does not change the outline.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, QRectF(rect()), kTarget / 2, theme.components.focusRing);
    }
}

} // namespace velmora
