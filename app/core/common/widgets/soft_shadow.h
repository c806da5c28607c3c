#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace velmora {

// A soft shadow under a rounded shape: `color` at its full alpha under the shape, fading out over
// `blur`, moved by `offset` and grown by `spread`, as a box shadow is described.
void paintSoftShadow(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal blur,
                     QPointF offset, qreal spread = 0);

} // namespace velmora
