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

void paintShadow(QPainter& painter, const QRectF& shape, qreal radius, qreal elevation, const QColor& color)
{
    if (elevation <= 0 || color.alpha() == 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Rounded layers, each a little wider, all dropped by half the elevation: their alphas add up
    // to the shadow colour's under the shape and fade out over a blur as wide as the elevation.
    constexpr int kLayers = 6;
    QColor layer = color;
    layer.setAlphaF(color.alphaF() / kLayers);
    painter.setBrush(layer);
    const QRectF dropped = shape.translated(0, elevation / 2);
    for (int i = 0; i < kLayers; ++i) {
        const qreal spread = elevation * i / kLayers;
        painter.drawRoundedRect(dropped.adjusted(-spread, -spread, spread, spread), radius + spread, radius + spread);
    }
    painter.restore();
}

} // namespace velmora
