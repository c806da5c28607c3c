/*
 * Draws a progress ring from options fixed at construction, apart from the percentage, which
 * setPercent clamps and stores. Painting reads only that stored copy, so a new value has to go
 * through setPercent. The widget's fixed size comes from the radius alone, and an optional centre
 * widget is laid out in the middle of the ring.
 */
#include "core/common/widgets/v_circular_progress_indicator.h"

#include "core/theme/theme_controller.h"

#include <QGridLayout>
#include <QPainter>

namespace velmora {

VCircularProgressIndicator::VCircularProgressIndicator(VCircularProgressIndicatorOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    setPercent(options_.percent);
    setFixedSize(sizeHint());
    if (options_.center) {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(options_.center, 0, 0, Qt::AlignCenter);
    }
}

void VCircularProgressIndicator::setPercent(qreal percent)
{
    percent_ = qBound(0.0, percent, 1.0);
    setAccessibleDescription(QString::number(qRound(percent_ * 100)) + QLatin1Char('%'));
    update();
}

QSize VCircularProgressIndicator::sizeHint() const
{
    const int side = qCeil(2 * options_.radius);
    return {side, side};
}

void VCircularProgressIndicator::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    // A stroke straddles its path, so the ring is pulled in by half the line width to stay inside
    // the widget: radius 40 and width 8 give a rectangle from 4 to 76.
    const qreal inset = options_.lineWidth / 2;
    const QRectF ring = QRectF(0, 0, 2 * options_.radius, 2 * options_.radius).adjusted(inset, inset, -inset, -inset);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QPen pen(options_.backgroundColor.resolve(theme), options_.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawEllipse(ring);
    if (percent_ > 0) {
        pen.setColor(options_.progressColor.resolve(theme));
        painter.setPen(pen);
        // Qt counts angles counter-clockwise from three o'clock, in sixteenths of a degree.
        painter.drawArc(ring, 90 * 16, -qRound(percent_ * 360 * 16));
    }
}

} // namespace velmora
