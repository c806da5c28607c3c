#pragma once

#include "core/common/widgets/shimmer_skeleton.h"

namespace velmora {

class LCourseCard;

// The learning hub while its first page loads: the title section and four cards of the placeholder
// course as grey shapes, 10 apart, under the shimmer's sweeping band.
class LearningHubSkeleton final : public ShimmerSkeleton {
    Q_OBJECT
public:
    static constexpr int kCards = 4;
    static constexpr int kCardGap = 10;

    explicit LearningHubSkeleton(const LCourseCard& card, QWidget* parent = nullptr);

protected:
    Bones bones(QPainter& painter, const AppTheme& theme) override;

private:
    const LCourseCard* card_;
};

} // namespace velmora
