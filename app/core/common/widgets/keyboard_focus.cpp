#include "core/common/widgets/keyboard_focus.h"

#include "core/theme/tokens.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

void KeyboardFocus::focusIn(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        visible_ = true;
        break;
    default:
        visible_ = false;
        break;
    }
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color)
{
    const qreal half = tokens::focusRingWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, tokens::focusRingWidth));
    painter.drawRoundedRect(shape.adjusted(half, half, -half, -half), qMax(0.0, radius - half), qMax(0.0, radius - half));
    painter.restore();
}

} // namespace velmora
