#include "features/chat/presentation/widgets/chasing_dots.h"

#include "core/common/widgets/accessibility.h"
#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace velmora {

namespace {

// Each dot is at most this share of the whole; the two swell half a cycle apart.
constexpr qreal kDotShare = 0.6;

} // namespace

ChasingDots::ChasingDots(qreal size, ThemeColor color, QWidget* parent) : QWidget(parent), size_(size), color_(std::move(color))
{
    setFixedSize(sizeHint());
    hideFromAccessibility(this);
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize ChasingDots::sizeHint() const
{
    return {qCeil(size_), qCeil(size_)};
}

void ChasingDots::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void ChasingDots::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void ChasingDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_.resolve(appTheme(this)));
    const qreal t = cycle_.currentValue().toReal();
    const QPointF centre(size_ / 2, size_ / 2);
    const qreal largest = size_ * kDotShare;
    for (int dot = 0; dot < 2; ++dot) {
        // The pair turns once a cycle; each dot swells and shrinks twice, opposite the other.
        const qreal angle = 2 * M_PI * t + dot * M_PI;
        const qreal scale = 0.5 - 0.5 * std::cos(4 * M_PI * t + dot * M_PI);
        const qreal radius = largest / 2 * std::max(scale, 0.05);
        const qreal orbit = (size_ - largest) / 2;
        painter.drawEllipse(centre + QPointF(std::sin(angle), -std::cos(angle)) * orbit, radius, radius);
    }
}

} // namespace velmora
