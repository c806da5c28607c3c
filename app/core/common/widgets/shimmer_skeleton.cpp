/*
 * Fills the subclass's bones twice, first in grey and then with a moving gradient on the same
 * path, so the light shows only on the shapes. cycle_ gives the band's position as a value from 0
 * to 1 and asks for a repaint at each change; showing and hiding the widget start and stop it.
 */
#include "core/common/widgets/shimmer_skeleton.h"

#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

namespace {

// The band is a third of the width and as light as the surface at 60 %.
constexpr qreal kBandWidth = 0.33;
constexpr qreal kBandOpacity = 0.6;

} // namespace

ShimmerSkeleton::ShimmerSkeleton(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ShimmerSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void ShimmerSkeleton::hideEvent(QHideEvent* event)
{
    // Without this the endless loop would keep ticking for a hidden widget.
    cycle_.stop();
    QWidget::hideEvent(event);
}

void ShimmerSkeleton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Bones made = bones(painter, theme);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors.surfaceContainerHighest);
    painter.drawPath(made.shapes);

    const QRectF& area = made.sweep;
    const qreal band = area.width() * kBandWidth;
    // The centre runs from one band left of the area to one band right of it. With an area from 0
    // to 300 the band is 99 wide; at 0 its right edge is at -49.5, so the loop's jump back is not
    // seen.
    const qreal centre = area.left() - band + (area.width() + 2 * band) * cycle_.currentValue().toReal();
    QLinearGradient sweep(centre - band / 2, 0, centre + band / 2, 0);
    const QColor light = withOpacity(theme.colors.surface, kBandOpacity);
    sweep.setColorAt(0, withOpacity(light, 0));
    sweep.setColorAt(0.5, light);
    sweep.setColorAt(1, withOpacity(light, 0));
    painter.setBrush(sweep);
    painter.drawPath(made.shapes);
}

} // namespace velmora
