/*
 * Draws a row of dots whose size and opacity follow one looping animation. It starts when the
 * widget is shown and stops when it is hidden, so it asks for no repaints out of sight; each new
 * value asks for an update, and paintEvent works out the dots from the current value.
 */
#include "core/common/widgets/pulsing_dots.h"

#include "core/theme/theme_controller.h"

#include <QPainter>

#include <cmath>

namespace velmora {

namespace {

constexpr int kDots = 3;
constexpr qreal kGapShare = 0.5;
constexpr qreal kSmallest = 0.45;
constexpr qreal kFaintest = 0.35;

} // namespace

PulsingDots::PulsingDots(qreal dotSize, ThemeColor color, QWidget* parent)
    : QWidget(parent), dotSize_(dotSize), color_(std::move(color))
{
    setFixedSize(sizeHint());
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize PulsingDots::sizeHint() const
{
    // A dot size of 8 gives a gap of 4, so the widget is 3 * 8 + 2 * 4 = 32 wide and 8 high.
    const qreal gap = dotSize_ * kGapShare;
    return {qCeil(kDots * dotSize_ + (kDots - 1) * gap), qCeil(dotSize_)};
}

void PulsingDots::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void PulsingDots::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void PulsingDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor color = color_.resolve(appTheme(this));
    const qreal t = cycle_.currentValue().toReal();
    const qreal gap = dotSize_ * kGapShare;
    for (int i = 0; i < kDots; ++i) {
        // Each dot peaks a third of a cycle after the one before it.
        const qreal phase = t - qreal(i) / kDots;
        // Goes from 0 to 1 and back over a cycle; the cosine repeats, so a negative phase needs no
        // wrapping. At t = 0.5 the first dot has 1, and the second, at phase 1/6, has 0.25.
        const qreal pulse = 0.5 - 0.5 * std::cos(2 * M_PI * phase);
        const qreal size = dotSize_ * (kSmallest + (1 - kSmallest) * pulse);
        painter.setBrush(withOpacity(color, kFaintest + (1 - kFaintest) * pulse));
        const QPointF centre(dotSize_ / 2 + i * (dotSize_ + gap), dotSize_ / 2);
        painter.drawEllipse(centre, size / 2, size / 2);
    }
}

} // namespace velmora
