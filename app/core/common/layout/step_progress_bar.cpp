/*
 * Paints a rounded track and, over it, a fill as wide as shown_ times the track. setValue() clamps
 * the target and starts a move towards it; each step of the animation writes shown_ and repaints,
 * so painting never looks at the target.
 */
#include "core/common/layout/step_progress_bar.h"

#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

StepProgressBar::StepProgressBar(int height, qreal radius, ThemeColor fill, QWidget* parent)
    : QWidget(parent), radius_(radius), fill_(std::move(fill))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    move_.setDuration(kMoveMs);
    connect(&move_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toReal();
        update();
    });
}

void StepProgressBar::setValue(qreal value)
{
    value = qBound(0.0, value, 1.0);
    // Repeating the target lets a running move go on undisturbed. hasValue_ is tested too, because
    // a first value of 0 equals the initial target_ and must still count as the first.
    if (hasValue_ && value == target_) {
        return;
    }
    move_.stop();
    target_ = value;
    if (!hasValue_) {
        hasValue_ = true;
        shown_ = value;
        update();
        return;
    }
    // Starts from what is drawn, not from the old target: a move from 0.2 to 0.6 interrupted at
    // 0.4 continues from 0.4 without a jump.
    move_.setStartValue(shown_);
    move_.setEndValue(value);
    move_.start();
}

QSize StepProgressBar::sizeHint() const
{
    return {120, height()};
}

void StepProgressBar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect());
    painter.setBrush(theme.colors.surfaceContainerHighest);
    painter.drawRoundedRect(track, radius_, radius_);
    if (shown_ > 0) {
        // The fill is clipped to the track, so its right end follows the track's rounding.
        QPainterPath clip;
        clip.addRoundedRect(track, radius_, radius_);
        painter.setClipPath(clip);
        painter.setBrush(fill_.resolve(theme));
        painter.drawRoundedRect(QRectF(0, 0, track.width() * shown_, track.height()), radius_, radius_);
    }
}

} // namespace velmora
