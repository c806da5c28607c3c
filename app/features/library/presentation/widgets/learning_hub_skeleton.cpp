/*
 * Outlines the learning hub's title and course cards as shapes for the shimmer to sweep over. The
 * geometry comes from LearningHubRows and a borrowed card widget, so the heights follow the
 * current width, texts and theme.
 */
#include "features/library/presentation/widgets/learning_hub_skeleton.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/learning_hub_rows.h"

#include "core/responsive/device_type.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

namespace velmora {

// The card is borrowed, not owned: it must outlive the skeleton, which asks it for heights and
// shapes whenever bones() runs.
LearningHubSkeleton::LearningHubSkeleton(const LCourseCard& card, QWidget* parent) : ShimmerSkeleton(parent), card_(&card)
{
}

ShimmerSkeleton::Bones LearningHubSkeleton::bones(QPainter&, const AppTheme& theme)
{
    const LibraryTexts& texts = l10n(this).library();
    const DeviceType form = deviceTypeFor(windowWidth(this));
    const QRect area = contentsRect();
    Bones made{.shapes = LearningHubRows::titleBones(area.topLeft(), area.width(), texts), .sweep = QRectF(area)};
    int top = area.top() + LearningHubRows::titleHeight(area.width(), texts) + LearningHubRows::kTitleGap;
    const Course placeholder = Course::skeleton();
    for (int index = 0; index < kCards && top < height(); ++index) {
        const QRect card(area.left(), top, area.width(), card_->height(placeholder, area.width(), form, theme));
        made.shapes.addPath(card_->bones(card, placeholder, form, texts, theme));
        // bottom() is the last row inside the card, hence the + 1: a card at 100 and 200 high ends
        // at 299, and the next starts at 310.
        top = card.bottom() + 1 + kCardGap;
    }
    return made;
}

} // namespace velmora
