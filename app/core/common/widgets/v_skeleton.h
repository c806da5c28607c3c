#pragma once

#include "core/common/widgets/shimmer_skeleton.h"

namespace velmora {

// The loading skeleton of a list: as many placeholder rows as fill the view (a round picture and two
// lines of text) under the shimmer's sweeping band.
class VSkeleton final : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit VSkeleton(int rowHeight = 72, QWidget* parent = nullptr);

    int rowHeight() const { return rowHeight_; }

    QSize sizeHint() const override;

protected:
    Bones bones(QPainter& painter, const AppTheme& theme) override;

private:
    int rowHeight_;
};

} // namespace velmora
