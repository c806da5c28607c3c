/*
 * Draws a logo that swells and shrinks in a loop while the widget is visible. The animation serves
 * as a clock: its value changes only ask for a repaint, and scale() works out the size from its
 * current time. Painting stretches one cached, tinted image to that size, so the SVG is not
 * rendered on each tick.
 */
#include "features/chat/presentation/widgets/logs_board/pulsing_mark.h"

#include "core/theme/theme_controller.h"
#include "core/theme/themed_svg.h"

#include <QPainter>
#include <QSvgRenderer>

namespace velmora {

PulsingMark::PulsingMark(std::chrono::milliseconds halfCycle, QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Out over one half, back over the other.
    pulse_.setDuration(int(2 * halfCycle.count()));
    pulse_.setStartValue(0.0);
    pulse_.setKeyValueAt(0.5, 1.0);
    pulse_.setEndValue(0.0);
    pulse_.setLoopCount(-1);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal PulsingMark::scale() const
{
    // The current time runs on across loops, so the remainder folds it into one cycle. With a
    // cycle of 1000 ms, 125 ms gives phase 0.125, outward 0.25, eased 0.0625 and scale 0.825; 500
    // ms gives 1.2. A zero duration skips the remainder and stays at 0.8.
    const qreal duration = pulse_.duration();
    const qreal phase = duration > 0 ? qreal(pulse_.currentTime() % pulse_.duration()) / duration : 0;
    const qreal outward = phase < 0.5 ? phase * 2 : (1 - phase) * 2;
    return kSmallest + (kLargest - kSmallest) * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(outward);
}

QSize PulsingMark::sizeHint() const
{
    // Room for the largest scale, 15 * 1.2 = 18, so the mark is not clipped at its peak.
    const int side = qCeil(kSide * kLargest);
    return {side, side};
}

void PulsingMark::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const AppTheme& theme = appTheme(this);
    if (logo_.isNull() || !qFuzzyCompare(logo_.devicePixelRatio(), ratio) || logoColor_ != theme.colors.onSurface) {
        logoColor_ = theme.colors.onSurface;
        // In logical units, as the painter applies the image's pixel ratio itself: at ratio 2 the
        // image has 36 pixels a side and is still drawn on as 18.
        const QSizeF largest(width(), height());
        logo_ = QImage((largest * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        logo_.setDevicePixelRatio(ratio);
        logo_.fill(Qt::transparent);
        QPainter onLogo(&logo_);
        QSvgRenderer(themedSvg(QStringLiteral(":/logo/home.svg"), theme)).render(&onLogo, QRectF(QPointF(), largest));
        // SourceIn keeps the logo's coverage and replaces its colours with the fill.
        onLogo.setCompositionMode(QPainter::CompositionMode_SourceIn);
        onLogo.fillRect(QRectF(QPointF(), largest), theme.colors.onSurface);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal side = kSide * scale();
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter.drawImage(target, logo_);
}

void PulsingMark::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Starting after a stop begins at time 0, so each new showing opens at the smallest scale.
    pulse_.start();
}

void PulsingMark::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    pulse_.stop();
}

} // namespace velmora
