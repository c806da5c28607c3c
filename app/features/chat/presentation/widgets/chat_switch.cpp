/*
 * Paints a check box entirely by hand as a sliding switch, with checked state, theme and keyboard
 * focus read afresh at each paint. Track, thumb, state layer and focus ring are drawn in that
 * order, each over the last.
 */
#include "features/chat/presentation/widgets/chat_switch.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/theme_controller.h"

#include <QPainter>

namespace velmora {

ChatSwitch::ChatSwitch(QWidget* parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChatSwitch::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outline, whose 1.5 pen reaches 0.75 beyond the track's
    // edge.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    painter.setPen(on ? Qt::NoPen : QPen(theme.colors.outline, 1.5));
    painter.setBrush(on ? theme.colors.primary : theme.colors.surfaceContainerHighest);
    painter.drawRoundedRect(track, radius, radius);
    // At the hinted 44 by 26 the track is 24 high, so the thumb is 18 across when on and 14 when
    // off, centred at x 31 or 13.
    const qreal thumb = track.height() - (on ? 6 : 10);
    const QPointF centre(on ? track.right() - radius : track.left() + radius, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? theme.colors.onPrimary : theme.colors.outline);
    painter.drawEllipse(centre, thumb / 2, thumb / 2);
    paintStateLayer(painter, track, radius, on ? theme.colors.onPrimary : theme.colors.primary,
                    InteractionState::of(*this, keyboardFocus_));
    if (keyboardFocus_.visible() && hasFocus()) {
        paintFocusRing(painter, track, radius, theme.components.focusRing);
    }
}

} // namespace velmora
