/*
 * Lays out and paints a fixed-size row of overlapping circles, one for each picture up to the
 * limit, plus a count circle for the rest. The constructor creates a picture and a spinner per
 * shown address, starts the loading, then fixes the widget's size. From then on each picture's
 * callback runs showSpinners(), which matches the spinners to the loading states. pictures_ and
 * spinners_ share their indexes, and circleAt() gives both the spinners and paintEvent() their
 * positions.
 */
#include "core/common/widgets/v_overlapping_avatar.h"

#include "core/common/widgets/avatar_painter.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/common/widgets/v_loader.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QPainter>

#include <cmath>

namespace velmora {
namespace {

constexpr qreal kRing = 2;
constexpr qreal kSpinner = 14;
constexpr qreal kSpinnerLine = 2;
// The "+n" count's size, as a share of the circle.
constexpr qreal kCountShare = 0.35;

} // namespace

VOverlappingAvatar::VOverlappingAvatar(const QStringList& addresses, std::shared_ptr<ImageLoader> images,
                                       VOverlappingAvatarOptions options, QWidget* parent)
    : QWidget(parent), options_(options)
{
    const int count = int(addresses.size());
    // Five addresses with a limit of 3 give shown 3, extra_ 2 and 4 circles, so the width is 3 *
    // 18 + 28 = 82 with the default sizes.
    const int shown = std::min(count, options_.maxCount);
    for (int i = 0; i < shown; ++i) {
        pictures_.push_back(std::make_unique<ViewImage>(this, images, [this] { showSpinners(); }));
        spinners_.push_back(new VLoader(kSpinnerLine, kSpinner, this));
    }
    // Sources are set in a second pass, so a callback that runs from within setSource() finds both
    // lists complete.
    for (int i = 0; i < shown; ++i) {
        pictures_[std::size_t(i)]->setSource(ImageSource::network(addresses[i]));
    }
    extra_ = std::max(0, count - options_.maxCount);
    const int circles = shown + (extra_ > 0 ? 1 : 0);
    // Zero addresses need their own case: the formula would give (0 - 1) * 18 + 28 = 10 rather
    // than nothing.
    setFixedSize(count == 0 ? 0 : qCeil((circles - 1) * options_.step + options_.size), count == 0 ? 0 : qCeil(options_.size));
    setAccessibleName(QString::number(count));
    for (int i = 0; i < shown; ++i) {
        VLoader* spinner = spinners_[std::size_t(i)];
        spinner->move((circleAt(i).center() - QPointF(spinner->width(), spinner->height()) / 2).toPoint());
    }
    showSpinners();
}

// The circle is smaller than its slot by the ring's width, leaving half of that free on each side
// for the ring. With the defaults, index 1 starts at x = 18 + 1 = 19, y = 1, and is 26 wide.
QRectF VOverlappingAvatar::circleAt(int index) const
{
    const qreal side = options_.size - kRing;
    return {index * options_.step + kRing / 2, kRing / 2, side, side};
}

void VOverlappingAvatar::showSpinners()
{
    // A hidden spinner stops turning.
    for (std::size_t i = 0; i < spinners_.size(); ++i) {
        spinners_[i]->setVisible(pictures_[i]->status() == ViewImage::Status::loading);
    }
}

void VOverlappingAvatar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = options_.size - kRing;
    // Going from left to right lets each circle and its shadow cover the edge of the one before;
    // the step (18) is less than the size (28) by default.
    for (int i = 0; i < circles(); ++i) {
        const QRectF circle = circleAt(i);
        paintSoftShadow(painter, circle, side / 2, withOpacity(theme.colors.shadow, 0.1), 4, {0, 2});
        const ViewImage& picture = *pictures_[std::size_t(i)];
        AvatarFace face{.background = theme.colors.primaryContainer, .ring = theme.colors.surface, .ringWidth = kRing};
        if (picture.status() == ViewImage::Status::loaded) {
            face.picture = picture.image();
        } else if (picture.status() != ViewImage::Status::loading) { // a loading one shows its spinner
            face.icon = QStringLiteral("image");
            face.foreground = withOpacity(theme.colors.onPrimaryContainer, 0.5);
        }
        paintAvatar(painter, circle, face, devicePixelRatioF());
    }
    if (extra_ > 0) {
        // extra_ is above 0 only when maxCount pictures are shown, so index maxCount is the first
        // free slot after them.
        const QRectF circle = circleAt(options_.maxCount);
        paintSoftShadow(painter, circle, side / 2, withOpacity(theme.colors.shadow, 0.1), 4, {0, 2});
        paintAvatar(painter, circle,
                    {.letter = QStringLiteral("+%1").arg(extra_),
                     .background = theme.colors.secondaryContainer,
                     .foreground = theme.colors.onSecondaryContainer,
                     .font = TextStyle{.size = kCountShare * options_.size, .weight = 700}.font(),
                     .ring = theme.colors.surface,
                     .ringWidth = kRing},
                    devicePixelRatioF());
    }
}

} // namespace velmora
