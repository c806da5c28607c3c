#include "core/common/widgets/v_loader.h"

#include "core/l10n/core_texts.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QConicalGradient>
#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace velmora {

VLoader::VLoader(qreal lineWidth, qreal size, QWidget* parent) : QWidget(parent), lineWidth_(lineWidth), size_(size)
{
    setFixedSize(sizeHint());
    setAccessibleName(l10n(this).core().loaderAccessibleName());
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize VLoader::sizeHint() const
{
    const int side = qCeil(size_);
    return {side, side};
}

void VLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown, it is in its window and reads that window's texts.
    setAccessibleName(l10n(this).core().loaderAccessibleName());
    cycle_.start();
}

void VLoader::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void VLoader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(l10n(this).core().loaderAccessibleName());
    }
}

void VLoader::paintEvent(QPaintEvent*)
{
    const ComponentColors& colors = appTheme(this).components;
    const qreal t = cycle_.currentValue().toReal();
    const QRectF ring = QRectF(0, 0, size_, size_).adjusted(lineWidth_ / 2, lineWidth_ / 2, -lineWidth_ / 2, -lineWidth_ / 2);

    // The sweep runs clockwise from three o'clock; Qt's conical gradient runs counter-clockwise,
    // so its stops are the sweep's mirrored.
    QConicalGradient sweep(ring.center(), 0);
    sweep.setColorAt(0.0, colors.loaderSweepEnds);
    sweep.setColorAt(1.0 - 0.66, colors.loaderSweepThird);
    sweep.setColorAt(1.0 - 0.33, colors.loaderSweepSecond);
    sweep.setColorAt(1.0, colors.loaderSweepEnds);

    // The arc turns once per cycle while it grows to three quarters of the ring and shrinks back.
    const qreal start = -360.0 * t;
    const qreal span = 30.0 + 240.0 * qSin(M_PI * t);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QBrush(sweep), lineWidth_);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(ring, qRound(start * 16), qRound(-span * 16));
}

} // namespace velmora
