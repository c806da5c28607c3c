/*
 * Lays out the placeholder rows of a loading list as shapes and hands them to the base class. Rows
 * repeat from the top at the row height given to the constructor until the widget's height is
 * covered, so the last one may be cut.
 */
#include "core/common/widgets/v_skeleton.h"

#include "core/theme/tokens.h"

namespace velmora {

namespace {

constexpr int kRowsHinted = 6;
constexpr qreal kAvatar = 40;
constexpr qreal kLine = 12;
constexpr qreal kTitleShare = 0.62;
constexpr qreal kSubtitleShare = 0.38;

} // namespace

VSkeleton::VSkeleton(int rowHeight, QWidget* parent) : ShimmerSkeleton(parent), rowHeight_(rowHeight) {}

QSize VSkeleton::sizeHint() const
{
    return {360, rowHeight_ * kRowsHinted};
}

ShimmerSkeleton::Bones VSkeleton::bones(QPainter&, const AppTheme&)
{
    Bones made;
    const QRectF area = QRectF(contentsRect()).adjusted(tokens::spaceLg, 0, -tokens::spaceLg, 0);
    const qreal textLeft = area.left() + kAvatar + tokens::spaceMd;
    const qreal textWidth = std::max(0.0, area.right() - textLeft);
    // Needs a positive row height, since the step is what ends the loop. With 72 the first row's
    // middle is 36 and its picture spans 16 to 56.
    for (int top = 0; top < height(); top += rowHeight_) {
        const qreal middle = top + rowHeight_ / 2.0;
        made.shapes.addEllipse(QRectF(area.left(), middle - kAvatar / 2, kAvatar, kAvatar));
        made.shapes.addRoundedRect(QRectF(textLeft, middle - kLine - tokens::spaceXs / 2, textWidth * kTitleShare, kLine),
                                   kLine / 2, kLine / 2);
        made.shapes.addRoundedRect(QRectF(textLeft, middle + tokens::spaceXs / 2 + 2, textWidth * kSubtitleShare, kLine),
                                   kLine / 2, kLine / 2);
    }
    made.sweep = area;
    return made;
}

} // namespace velmora
