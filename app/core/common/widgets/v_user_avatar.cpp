/*
 * Draws a round avatar from a set of options and an image holder that loads the picture. Setting
 * the options stores them and then hands the image source to the holder, which requests a repaint
 * when the load ends. Each paint asks again whether picture, icon or letter is due, so a late or
 * failed picture needs no extra state here. The status dot is painted last, over the face.
 */
#include "core/common/widgets/v_user_avatar.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/avatar_painter.h"
#include "core/theme/theme_controller.h"
#include "core/utils/masks.h"

#include <QPainter>

#include <cmath>

namespace velmora {
namespace {

// Width of the ring round the status dot, in logical pixels; half of it is also the inset of the
// dot's ellipse.
constexpr qreal kDotRing = 2;

} // namespace

VUserAvatar::VUserAvatar(VUserAvatarOptions options, std::shared_ptr<ImageLoader> images, QWidget* parent)
    : QWidget(parent), picture_(this, std::move(images))
{
    // The painting follows the radius and not the widget's actual size, so a layout must neither
    // stretch nor shrink the widget.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A picture of a person, read by their name.
    setAccessibleRole(this, QAccessible::Graphic);
    setOptions(std::move(options));
}

void VUserAvatar::setOptions(VUserAvatarOptions options)
{
    options_ = std::move(options);
    setAccessibleName(options_.name.value_or(QString()));
    // A source equal to the current one is not loaded again unless it failed, so changing only a
    // colour or the name keeps the picture.
    picture_.setSource(options_.image);
    updateGeometry();
    update();
}

void VUserAvatar::setOnline(bool online)
{
    options_.isOnline = online;
    update();
}

VUserAvatar::Content VUserAvatar::content() const
{
    if (options_.image && picture_.status() == ViewImage::Status::loaded) {
        return Content::picture;
    }
    return options_.icon.isEmpty() ? Content::letter : Content::icon;
}

QString VUserAvatar::letter() const
{
    return helpers::avatarText(options_.name);
}

QSize VUserAvatar::sizeHint() const
{
    // Rounded up so that a fractional radius is not cut off: 20.3 gives a circle of 40.6 and a
    // side of 41.
    const int side = qCeil(2 * options_.radius);
    return {side, side};
}

void VUserAvatar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = options_.radius;
    const QRectF circle(0, 0, 2 * radius, 2 * radius);
    const QColor background = options_.backgroundColor ? options_.backgroundColor->resolve(theme)
                                                       : theme.colors.surfaceContainerHighest;
    AvatarFace face{.background = background};
    switch (content()) {
    case Content::picture:
        face.picture = picture_.image();
        break;
    case Content::icon:
        face.icon = options_.icon;
        face.foreground = options_.iconColor ? options_.iconColor->resolve(theme) : theme.colors.onSurfaceVariant;
        break;
    case Content::letter:
        face.letter = letter();
        face.background = options_.backgroundColor ? background : theme.colors.primary;
        face.foreground = Qt::white;
        break;
    }
    paintAvatar(painter, circle, face, devicePixelRatioF());
    if (!options_.hideStatus) {
        const qreal diameter = 0.6 * radius;
        // With a radius of 20 the dot is 12 wide and its box runs from 28 to 40 both ways, flush
        // with the right and bottom edges of the circle's square.
        const QRectF dot(circle.right() - diameter, circle.bottom() - diameter, diameter, diameter);
        painter.setPen(QPen(theme.colors.surface, kDotRing));
        painter.setBrush(options_.isOnline ? theme.custom.success : theme.custom.warning);
        // A pen is centred on the outline, so the ellipse is inset by half the ring: for the box
        // from 28 to 40 it runs from 29 to 39, and the 2-pixel stroke ends exactly at the box.
        painter.drawEllipse(dot.adjusted(kDotRing / 2, kDotRing / 2, -kDotRing / 2, -kDotRing / 2));
    }
}

} // namespace velmora
