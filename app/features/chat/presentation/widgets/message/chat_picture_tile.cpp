/*
 * Shows one picture attachment and paints itself according to the load status of its image. Each
 * status change runs through statusChanged(), which sets the spinner, asks for a new layout and
 * repaint, and then tells the owner. A single picture takes its height from the loaded image and
 * keeps a margin above and below its box, while a grid tile fills its whole rectangle at a fixed
 * ratio. The size, paint and corner placement code all rely on that same margin of spaceSm, so it
 * has to change in all of them together.
 */
#include "features/chat/presentation/widgets/message/chat_picture_tile.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "l10n/l10n_helper.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

constexpr qreal kBadgeInset = 12;
constexpr qreal kNumberBadge = 20;
constexpr qreal kShadowRoom = 8;

qreal radiusOf(const ChatPictureTileOptions& options)
{
    return options.single ? tokens::radiusLarge : tokens::radiusMedium;
}

} // namespace

ChatPictureTile::ChatPictureTile(Attachment picture, ImageSource source, ChatPictureTileOptions options,
                                 std::shared_ptr<ImageLoader> images, QWidget* parent)
    : VPressable(parent),
      picture_(std::move(picture)),
      options_(options),
      image_(this, std::move(images), [this] { statusChanged(); }),
      loader_(new VLoader(options.single ? 3 : 2, options.single ? 24 : 16, this))
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(picture_.name);
    setAccessibleName(picture_.name);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The source is set once loader_ exists, because the status callback uses it.
    image_.setSource(std::move(source));
    // Brings the spinner into line with the current status even if setting the source reported no
    // change. The owner connects after construction, so it does not hear this signal.
    statusChanged();
}

void ChatPictureTile::setCornerControl(QWidget* control)
{
    corner_ = control;
    // Makes the tile the control's owner. Changing the parent hides a widget in Qt, hence the
    // show() that follows.
    corner_->setParent(this);
    corner_->show();
    // The tile may already have its final size, in which case no resize would come to place the
    // control. The handler ignores its argument, so null will do.
    resizeEvent(nullptr);
}

int ChatPictureTile::heightForWidth(int width) const
{
    if (!options_.single) {
        // A tile 240 wide at ratio 1.2 is 200 high.
        return qRound(width / options_.ratio);
    }
    switch (image_.status()) {
    case ViewImage::Status::loaded: {
        const QSizeF own = image_.image().deviceIndependentSize();
        // Keeps the picture's proportions: at width 400 an 800 x 400 image gives 200, and a 400 x
        // 800 one gives 800, which is then held to 280. An image without a width falls back to the
        // minimum instead of dividing by zero.
        const qreal natural = own.width() > 0 ? width * own.height() / own.width() : kSingleMin;
        return qRound(std::clamp(natural, kSingleMin, kSingleMax) + 2 * tokens::spaceSm);
    }
    case ViewImage::Status::failed:
        return qRound(kSingleMin + 2 * tokens::spaceSm);
    default:
        // Until the image's proportions are known a fixed height stands in, so the row may grow or
        // shrink once the picture arrives.
        return qRound(kSingleLoading + 2 * tokens::spaceSm);
    }
}

QSize ChatPictureTile::sizeHint() const
{
    const int width = options_.single ? 400 : 160;
    return {width, heightForWidth(width)};
}

QSize ChatPictureTile::minimumSizeHint() const
{
    return {40, options_.single ? heightForWidth(40) : 40};
}

void ChatPictureTile::statusChanged()
{
    loader_->setVisible(image_.status() == ViewImage::Status::loading);
    // A single picture's size hint depends on the status, so the old one is stale by now.
    updateGeometry();
    update();
    emit statusChangedTo(image_.status());
}

void ChatPictureTile::resizeEvent(QResizeEvent*)
{
    const QSize spinner = loader_->sizeHint();
    // The spinner is a child widget, so it appears above whatever paintEvent() draws.
    loader_->setGeometry(QRect(QPoint((width() - spinner.width()) / 2, (height() - spinner.height()) / 2), spinner));
    if (corner_) {
        const QSize size = corner_->sizeHint();
        // A single picture's box starts spaceSm below the widget's top, and the control is
        // measured from the box, not from the widget.
        const qreal top = options_.single ? tokens::spaceSm : 0;
        corner_->setGeometry(QRect(QPoint(int(width() - kBadgeInset - size.width()), int(top + kBadgeInset)), size));
    }
}

void ChatPictureTile::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal radius = radiusOf(options_);
    // Takes off the two margins that heightForWidth() added for a single picture.
    const QRectF box = options_.single ? QRectF(rect()).adjusted(0, tokens::spaceSm, 0, -tokens::spaceSm) : QRectF(rect());
    const ViewImage::Status status = image_.status();
    if (status == ViewImage::Status::loaded) {
        // Painted before the clip is set, since the shadow falls outside the rounded box and would
        // be cut off.
        paintSurface(painter, box,
                     {.fill = ThemeColor(&ColorScheme::surface),
                      .radius = radius,
                      .shadow = SurfaceShadow{.color = ThemeColor(&ComponentColors::cardShadow),
                                              .blur = options_.single ? kShadowRoom : 4,
                                              .offset = {0, 2}}},
                     theme);
        QPainterPath clip;
        clip.addRoundedRect(box, radius, radius);
        painter.save();
        painter.setClipPath(clip);
        const qreal ratio = devicePixelRatioF();
        // The cover is made in device pixels and then marked with the ratio, which keeps it sharp:
        // a 200 x 150 box at ratio 2 asks for 400 x 300 pixels and still draws as 200 x 150.
        QImage cover = coverImage(image_.image(), (box.size() * ratio).toSize());
        cover.setDevicePixelRatio(ratio);
        painter.drawImage(box.topLeft(), cover);
        // Drops the rounded clip, so that the overlays and the focus ring below are not cut by it.
        painter.restore();
    } else if (status == ViewImage::Status::failed) {
        paintSurface(painter, box, {.fill = ThemeColor(&ColorScheme::error).withOpacity(0.1), .radius = radius}, theme);
        const qreal glyph = options_.single ? 32 : 20;
        const QString text = options_.single ? l10n(this).chat().chatMessageImageFailed() : QString();
        const QFont font = theme.text.bodySmall.font();
        // Without text this is 0, which leaves the icon of a grid tile centred on its own; with
        // text, icon and line are centred as one block.
        const qreal textHeight = text.isEmpty() ? 0 : QFontMetricsF(font).height() + tokens::spaceSm;
        const qreal top = box.center().y() - (glyph + textHeight) / 2;
        velmora::icon(QStringLiteral("image"), glyph, theme.colors.error)
            .paint(&painter, QRectF(box.center().x() - glyph / 2, top, glyph, glyph).toAlignedRect());
        if (!text.isEmpty()) {
            painter.setFont(font);
            painter.setPen(theme.components.errorText);
            painter.drawText(QRectF(box.left(), top + glyph + tokens::spaceSm, box.width(), textHeight),
                             Qt::AlignHCenter | Qt::AlignTop, text);
        }
    } else {
        paintSurface(painter, box, {.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.08), .radius = radius}, theme);
    }

    // The cover lies over the picture in each status, loading and failed included, and takes
    // precedence over a number.
    if (options_.moreCount) {
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter.fillPath(shape, QColor(0, 0, 0, 178));
        const QColor white = theme.components.mediaForeground;
        const qreal glyph = 24;
        const QFont count = theme.text.titleMedium.withWeight(700).font();
        const QFont more = theme.text.bodySmall.font();
        const qreal lines = glyph + QFontMetricsF(count).height() + QFontMetricsF(more).height();
        // Icon, count and caption are stacked without gaps and centred together; top then moves
        // down by the height of each part drawn.
        qreal top = box.center().y() - lines / 2;
        velmora::icon(QStringLiteral("photo_library"), glyph, white)
            .paint(&painter, QRectF(box.center().x() - glyph / 2, top, glyph, glyph).toAlignedRect());
        top += glyph;
        painter.setPen(white);
        painter.setFont(count);
        painter.drawText(QRectF(box.left(), top, box.width(), QFontMetricsF(count).height()), Qt::AlignCenter,
                         QStringLiteral("+") + QString::number(*options_.moreCount));
        top += QFontMetricsF(count).height();
        painter.setFont(more);
        painter.drawText(QRectF(box.left(), top, box.width(), QFontMetricsF(more).height()), Qt::AlignCenter,
                         l10n(this).chat().chatMessageMore());
    } else if (options_.number) {
        // Sits inside the top-right corner, spaceXs away from both edges.
        const QRectF badge(box.right() - tokens::spaceXs - kNumberBadge, box.top() + tokens::spaceXs, kNumberBadge,
                           kNumberBadge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 160));
        painter.drawRoundedRect(badge, tokens::spaceXs + 2, tokens::spaceXs + 2);
        painter.setPen(theme.components.mediaForeground);
        painter.setFont(theme.text.labelSmall.withWeight(700).font());
        painter.drawText(badge, Qt::AlignCenter, QString::number(*options_.number));
    }
    // The size comes from the attachment and not from the loaded image, so the badge is there in
    // every status.
    if (options_.single) {
        paintSizeBadge(painter);
    }
    // Comes after the picture and the badges so that hover and press tint them as well; the focus
    // ring goes on top of it all.
    paintStateLayer(painter, box, radius, theme.colors.onSurface, InteractionState::of(*this, keyboardFocus_));
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, box, radius, theme.components.focusRing);
    }
}

void ChatPictureTile::paintSizeBadge(QPainter& painter)
{
    const AppTheme& theme = appTheme(this);
    const QString label = ChatImageSlideshow::formatFileSize(picture_.size, l10n(this).chat());
    const QFont font = theme.text.labelSmall.withWeight(600).font();
    const QFontMetricsF metrics(font);
    constexpr qreal glyph = 14;
    // The same paddings and icon width are used again below to place the icon and the label, so a
    // change here must be made there too.
    const qreal width = tokens::spaceSm + glyph + tokens::spaceXs + metrics.horizontalAdvance(label) + tokens::spaceSm;
    const qreal height = std::max(glyph, metrics.height()) + tokens::spaceXs * 2;
    // Anchored to the bottom-left: spaceSm steps over the margin under the box, and kBadgeInset
    // then sets the distance from the box's edge.
    const QRectF badge(kBadgeInset, this->height() - tokens::spaceSm - kBadgeInset - height, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(badge, tokens::radiusSmall, tokens::radiusSmall);
    const QColor white = theme.components.mediaForeground;
    velmora::icon(QStringLiteral("image"), glyph, white)
        .paint(&painter, QRectF(badge.left() + tokens::spaceSm, badge.center().y() - glyph / 2, glyph, glyph).toAlignedRect());
    painter.setPen(white);
    painter.setFont(font);
    // Moves only the left edge past the icon; the right padding stays in the rectangle, behind the
    // left-aligned label.
    painter.drawText(badge.adjusted(tokens::spaceSm + glyph + tokens::spaceXs, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     label);
}

} // namespace velmora
