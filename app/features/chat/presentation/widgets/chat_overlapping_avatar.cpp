/*
 * Paints a row of round pictures that overlap from left to right, with a "+N" circle for those
 * beyond the limit. The constructor starts one image per shown address and fixes the widget's
 * size; painting then reads each image's state and draws the picture, a loading arc or a
 * placeholder glyph.
 */
#include "features/chat/presentation/widgets/chat_overlapping_avatar.h"

#include "core/common/widgets/soft_shadow.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {
namespace {

constexpr qreal kRing = 2;

} // namespace

// With 5 addresses, a maxCount of 3 and a step of 20, three pictures are made, extra_ is 2 and the
// width is 4 * 20 + 10 = 90. The last circle starts at 60, so it fits as long as size is at most
// step + 10. An empty list gives a widget of no size.
ChatOverlappingAvatar::ChatOverlappingAvatar(const QStringList& addresses, ChatOverlappingAvatarOptions options,
                                             QWidget* parent)
    : QWidget(parent), options_(options)
{
    const int count = int(addresses.size());
    const int shown = std::min(count, options_.maxCount);
    for (int i = 0; i < shown; ++i) {
        pictures_.push_back(std::make_unique<ViewImage>(this));
        pictures_.back()->setSource(ImageSource::network(addresses[i]));
    }
    extra_ = std::max(0, count - options_.maxCount);
    const int circles = shown + (extra_ > 0 ? 1 : 0);
    setFixedSize(count == 0 ? 0 : qCeil(circles * options_.step + 10), count == 0 ? 0 : qCeil(options_.size));
    // The name carries the full count, including those behind "+N".
    setAccessibleName(QString::number(count));
}

void ChatOverlappingAvatar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The ring's pen is centred on the circle's edge, so half of it falls outside. With a size of
    // 32 the circle is 30 wide and inset by 1, and the ring reaches exactly 0 and 32.
    const qreal side = options_.size - kRing;
    const auto circleAt = [&](qreal left) { return QRectF(left + kRing / 2, kRing / 2, side, side); };
    // Later circles cover earlier ones. The index goes straight into pictures_, so circles() must
    // not count the "+N" circle, unlike the constructor's local of the same name.
    for (int i = 0; i < circles(); ++i) {
        const QRectF circle = circleAt(i * options_.step);
        paintSoftShadow(painter, circle, side / 2, withOpacity(theme.colors.shadow, 0.12), 4, {0, 1});
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.surfaceContainerHigh);
        painter.drawEllipse(circle);
        const ViewImage& picture = *pictures_[std::size_t(i)];
        if (picture.status() == ViewImage::Status::loaded) {
            const qreal ratio = devicePixelRatioF();
            // Scaled in device pixels to stay sharp: a 30 wide circle at ratio 2 needs a 60 pixel
            // image, which the ratio set on it brings back to 30 when drawn.
            QImage covered = coverImage(picture.image(), (circle.size() * ratio).toSize());
            covered.setDevicePixelRatio(ratio);
            QPainterPath clip;
            clip.addEllipse(circle);
            // The clip must end before the ring is drawn, or it would cut off the ring's outer
            // half; restore() lifts it.
            painter.save();
            painter.setClipPath(clip);
            painter.drawImage(circle.topLeft(), covered);
            painter.restore();
        } else if (picture.status() == ViewImage::Status::loading) {
            const qreal spinner = side * 0.4;
            painter.setPen(QPen(theme.colors.primary, 1.5, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree: this starts at the top and runs
            // three quarters of a turn clockwise.
            painter.drawArc(QRectF(circle.center() - QPointF(spinner / 2, spinner / 2), QSizeF(spinner, spinner)),
                            90 * 16, -270 * 16);
        } else {
            const qreal glyph = side / 2;
            icon(QStringLiteral("image"), glyph, withOpacity(theme.colors.onSurfaceVariant, 0.5))
                .paint(&painter, QRectF(circle.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)).toAlignedRect());
        }
        painter.setPen(QPen(theme.colors.surface, kRing));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
    if (extra_ > 0) {
        // extra_ is above zero only when maxCount pictures are shown, so this place directly
        // follows the last of them.
        const QRectF circle = circleAt(options_.maxCount * options_.step);
        painter.setPen(QPen(theme.colors.surface, kRing));
        painter.setBrush(theme.colors.secondaryContainer);
        painter.drawEllipse(circle);
        painter.setFont(textTheme().labelSmall.withWeight(700).font());
        painter.setPen(theme.colors.onSecondaryContainer);
        painter.drawText(circle, Qt::AlignCenter, QStringLiteral("+%1").arg(extra_));
    }
}

} // namespace velmora
