/*
 * Draws a rounded box in layers, the shadow first so that the fill and the edge cover it, with
 * each colour resolved from the theme at paint time. The widget keeps only a style and a margin
 * and calls the same free function on each paint, so a new theme needs no more than a repaint.
 */
#include "core/common/widgets/v_surface.h"

#include "core/common/widgets/soft_shadow.h"
#include "core/theme/theme_controller.h"

#include <QPainter>

#include <algorithm>

namespace velmora {

void paintSurface(QPainter& painter, const QRectF& box, const SurfaceStyle& style, const AppTheme& theme)
{
    const auto cornerOf = [&style](const QRectF& shape) {
        // Limits the radius to half the shorter side and to no less than zero: a radius of 999 on
        // a 40 by 20 box gives 10.
        return std::max<qreal>(0, std::min({style.radius, shape.width() / 2, shape.height() / 2}));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.shadow) {
        paintSoftShadow(painter, box, cornerOf(box), style.shadow->color.resolve(theme), style.shadow->blur,
                        style.shadow->offset, style.shadow->spread);
    }
    // An edge is drawn on the line half its width inside the box, so it stays within the box.
    const qreal half = style.border ? style.borderWidth / 2 : 0;
    const QRectF shape = box.adjusted(half, half, -half, -half);
    painter.setPen(style.border ? QPen(style.border->resolve(theme), style.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(style.fill ? QBrush(style.fill->resolve(theme)) : QBrush(Qt::NoBrush));
    // Taken anew, as a shape inset for an edge has shorter sides than the box.
    const qreal corner = cornerOf(shape);
    painter.drawRoundedRect(shape, corner, corner);
    painter.restore();
}

VSurface::VSurface(SurfaceStyle style, QWidget* parent, qreal margin)
    : QWidget(parent), style_(std::move(style)), margin_(margin)
{
}

void VSurface::setSurfaceStyle(SurfaceStyle style)
{
    style_ = std::move(style);
    update();
}

void VSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSurface(painter, QRectF(rect()).adjusted(margin_, margin_, -margin_, -margin_), style_, appTheme(this));
}

} // namespace velmora
