#pragma once

#include "core/common/widgets/shimmer_skeleton.h"

namespace velmora {

// What the centre shows while its first page loads: up to 25 cards of the stand-in message as bones
// (the picture, the subject and the body as long as the example's texts) under the shimmer's
// sweeping band, in the list's column.
class NotificationSkeleton final : public ShimmerSkeleton {
    Q_OBJECT
public:
    static constexpr int kCards = 25;

    explicit NotificationSkeleton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    Bones bones(QPainter& painter, const AppTheme& theme) override;
};

} // namespace velmora
