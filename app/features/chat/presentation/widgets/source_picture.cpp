/*
 * Paints one network picture according to how far its loading has come: the picture itself, an
 * icon with a text when there is none to show, or a ring in the meantime. The address goes to the
 * image member at construction, and each paint asks that member for its status. The look decides
 * how the picture fits its box, and zoom and pan count only in the viewer.
 */
#include "features/chat/presentation/widgets/source_picture.h"

#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/l10n_helper.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

constexpr qreal kCarouselIcon = 48;
constexpr qreal kViewerIcon = 64;
constexpr qreal kRing = 28;

} // namespace

SourcePicture::SourcePicture(const QString& address, std::shared_ptr<ImageLoader> images, Look look, qreal radius,
                             QWidget* parent)
    : QWidget(parent), address_(address), look_(look), radius_(radius), picture_(this, std::move(images))
{
    picture_.setSource(ImageSource::network(address));
}

QString SourcePicture::shownText() const
{
    return status() == ViewImage::Status::failed ? l10n(this).chat().chatImageUnavailable() : QString();
}

void SourcePicture::setZoom(qreal scale, QPointF pan)
{
    scale_ = scale;
    pan_ = pan;
    update();
}

void SourcePicture::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    const bool viewer = look_ == Look::viewer;
    QPainterPath clip;
    clip.addRoundedRect(box, radius_, radius_);
    painter.setClipPath(clip);
    // The viewer paints no background, so what lies behind shows around a picture that does not
    // fill the box.
    if (!viewer) {
        painter.fillRect(box, theme.colors.surfaceContainerHighest);
    }
    const ViewImage::Status status = picture_.status();
    if (status == ViewImage::Status::loaded) {
        const QImage& image = picture_.image();
        if (viewer) {
            // Fits first and zooms after: a 400 by 200 image in a 200 by 200 box becomes 200 by
            // 100, and 400 by 200 at a zoom of 2. The clip cuts what then reaches past the box.
            QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio) * scale_;
            const QRectF target(box.center() + pan_ - QPointF(fitted.width(), fitted.height()) / 2, fitted);
            painter.drawImage(target, image);
        } else {
            // The cover is made in device pixels to stay sharp: a 100 by 60 box at a ratio of 2
            // asks for 200 by 120.
            const QSize pixels = (box.size() * devicePixelRatioF()).toSize();
            QImage covered = coverImage(image, pixels);
            // Tells the painter that these are device pixels; without it the image would be drawn
            // at its pixel size, too large on a dense screen.
            covered.setDevicePixelRatio(devicePixelRatioF());
            painter.drawImage(box.topLeft(), covered);
        }
        return;
    }
    const QColor foreground = viewer ? theme.components.mediaForeground : theme.components.errorText;
    if (status == ViewImage::Status::failed || status == ViewImage::Status::none) {
        const qreal side = viewer ? kViewerIcon : kCarouselIcon;
        const QFont font = textTheme().bodySmall.withWeight(500).font();
        const qreal textHeight = QFontMetricsF(font).height();
        // Centres icon, gap and text as one block: with an icon of 48 and a text 16 high, it
        // starts (48 + 4 + 16) / 2 = 34 above the middle.
        const qreal top = box.center().y() - (side + 4 + textHeight) / 2;
        const QRectF glyph(box.center().x() - side / 2, top, side, side);
        icon(QStringLiteral("broken_image"), side, foreground).paint(&painter, glyph.toAlignedRect());
        painter.setFont(font);
        painter.setPen(foreground);
        painter.drawText(QRectF(box.left() + 4, glyph.bottom() + 4, box.width() - 8, textHeight),
                         Qt::AlignHCenter | Qt::AlignTop, l10n(this).chat().chatImageUnavailable());
        return;
    }
    // Loading: a quarter ring, in the primary colour (white in the viewer).
    painter.setClipping(false);
    const QRectF ring(box.center() - QPointF(kRing, kRing) / 2, QSizeF(kRing, kRing));
    painter.setPen(QPen(viewer ? theme.components.mediaForeground : theme.colors.primary, 3, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree and negative spans run clockwise: the arc goes from the
    // top through 270 degrees to the left, leaving the upper left quarter open.
    painter.drawArc(ring, 90 * 16, -270 * 16);
}

} // namespace velmora
