#include "core/common/widgets/v_skeleton.h"

#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kRowsHinted = 6;
constexpr qreal kAvatar = 40;
constexpr qreal kLine = 12;
constexpr qreal kTitleShare = 0.62;
constexpr qreal kSubtitleShare = 0.38;
// The band is a third of the width and as light as the surface at 60 %.
constexpr qreal kBandWidth = 0.33;
constexpr qreal kBandOpacity = 0.6;

} // namespace

VSkeleton::VSkeleton(int rowHeight, QWidget* parent) : QWidget(parent), rowHeight_(rowHeight)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize VSkeleton::sizeHint() const
{
    return {360, rowHeight_ * kRowsHinted};
}

void VSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void VSkeleton::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void VSkeleton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QPainterPath bones;
    const QRectF area = QRectF(contentsRect()).adjusted(tokens::spaceLg, 0, -tokens::spaceLg, 0);
    const qreal textLeft = area.left() + kAvatar + tokens::spaceMd;
    const qreal textWidth = std::max(0.0, area.right() - textLeft);
    for (int top = 0; top < height(); top += rowHeight_) {
        const qreal middle = top + rowHeight_ / 2.0;
        bones.addEllipse(QRectF(area.left(), middle - kAvatar / 2, kAvatar, kAvatar));
        bones.addRoundedRect(QRectF(textLeft, middle - kLine - tokens::spaceXs / 2, textWidth * kTitleShare, kLine),
                             kLine / 2, kLine / 2);
        bones.addRoundedRect(QRectF(textLeft, middle + tokens::spaceXs / 2 + 2, textWidth * kSubtitleShare, kLine),
                             kLine / 2, kLine / 2);
    }
    painter.setBrush(theme.colors.surfaceContainerHighest);
    painter.drawPath(bones);

    // The band runs from fully left of the view to fully right of it.
    const qreal band = area.width() * kBandWidth;
    const qreal centre = area.left() - band + (area.width() + 2 * band) * cycle_.currentValue().toReal();
    QLinearGradient sweep(centre - band / 2, 0, centre + band / 2, 0);
    const QColor light = withOpacity(theme.colors.surface, kBandOpacity);
    sweep.setColorAt(0, withOpacity(light, 0));
    sweep.setColorAt(0.5, light);
    sweep.setColorAt(1, withOpacity(light, 0));
    painter.setBrush(sweep);
    painter.drawPath(bones);
}

} // namespace velmora
