#include "core/common/widgets/soft_shadow.h"

#include <QPainter>

namespace velmora {

void paintSoftShadow(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal blur,
                     QPointF offset, qreal spread)
{
    if (color.alpha() == 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Rounded layers, each a little wider, whose alphas add up to the colour's under the shape.
    constexpr int kLayers = 6;
    QColor layer = color;
    layer.setAlphaF(color.alphaF() / kLayers);
    painter.setBrush(layer);
    const QRectF base = shape.translated(offset).adjusted(-spread, -spread, spread, spread);
    for (int i = 0; i < kLayers; ++i) {
        const qreal grow = blur / 2 * i / kLayers;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    painter.restore();
}

} // namespace velmora
