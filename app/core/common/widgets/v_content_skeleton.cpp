/*
 * Shows disabled placeholder content with a light band sweeping over it. A looping animation runs
 * from 0 to 1 while the widget is shown; each change of its value repaints the band, which works
 * out its position from that value. The skeleton sizes both children itself in resizeEvent, since
 * it has no layout.
 */
#include "core/common/widgets/v_content_skeleton.h"

#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kBandWidth = 0.33;
constexpr qreal kBandOpacity = 0.6;

// The band over the content, where the sweep is.
class SweepBand final : public QWidget {
public:
    SweepBand(const QVariantAnimation& cycle, QWidget* parent) : QWidget(parent), cycle_(&cycle)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        const qreal band = width() * kBandWidth;
        // The centre travels from one band width before the left edge to one past the right, so
        // the loop restarts out of sight. At a width of 300 the band is 99 wide and its centre
        // goes from -99 to 399.
        const qreal centre = -band + (width() + 2 * band) * cycle_->currentValue().toReal();
        QLinearGradient sweep(centre - band / 2, 0, centre + band / 2, 0);
        const QColor light = withOpacity(theme.colors.surface, kBandOpacity);
        // A gradient continues with its end colours beyond its stops, so clear ends leave the rest
        // of the content untouched.
        sweep.setColorAt(0, withOpacity(light, 0));
        sweep.setColorAt(0.5, light);
        sweep.setColorAt(1, withOpacity(light, 0));
        QPainter(this).fillRect(rect(), sweep);
    }

private:
    const QVariantAnimation* cycle_;
};

} // namespace

VContentSkeleton::VContentSkeleton(QWidget* content, QWidget* parent) : QWidget(parent), content_(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Placed by hand, not laid out: the placeholders fill what the list has and are cut below it,
    // asking no height of their own.
    content_->setParent(this);
    // Placeholders, not things to press or reach.
    content_->setEnabled(false);
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    band_ = new SweepBand(cycle_, this);
    band_->raise();
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, band_, qOverload<>(&QWidget::update));
}

void VContentSkeleton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The height may exceed the skeleton's own; the surplus is clipped, as a child is drawn only
    // within its parent.
    const int height = content_->hasHeightForWidth() ? content_->heightForWidth(width()) : content_->sizeHint().height();
    content_->setGeometry(0, 0, width(), qMax(height, content_->minimumSizeHint().height()));
    band_->setGeometry(rect());
}

void VContentSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void VContentSkeleton::hideEvent(QHideEvent* event)
{
    // The animation loops without end, so it is stopped here to avoid ticking while nothing is
    // visible.
    cycle_.stop();
    QWidget::hideEvent(event);
}

} // namespace velmora
