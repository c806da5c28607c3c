#include "features/library/presentation/widgets/learning_hub_skeleton.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/learning_hub_rows.h"

#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kBandWidth = 0.33;
constexpr qreal kBandOpacity = 0.6;

} // namespace

LearningHubSkeleton::LearningHubSkeleton(const LCourseCard& card, QWidget* parent) : QWidget(parent), card_(&card)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void LearningHubSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void LearningHubSkeleton::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void LearningHubSkeleton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const LibraryTexts& texts = l10n(this).library();
    const DeviceType form = deviceTypeFor(windowWidth(this));
    const QRect area = contentsRect();
    QPainterPath bones = LearningHubRows::titleBones(area.topLeft(), area.width(), texts);
    int top = area.top() + LearningHubRows::titleHeight(area.width(), texts) + LearningHubRows::kTitleGap;
    const Course placeholder = Course::skeleton();
    for (int index = 0; index < kCards && top < height(); ++index) {
        const QRect card(area.left(), top, area.width(), card_->height(placeholder, area.width(), form, theme));
        bones.addPath(card_->bones(card, placeholder, form, texts, theme));
        top = card.bottom() + 1 + kCardGap;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors.surfaceContainerHighest);
    painter.drawPath(bones);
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
