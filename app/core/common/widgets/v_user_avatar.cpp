#include "core/common/widgets/v_user_avatar.h"

#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/utils/masks.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {
namespace {

constexpr qreal kDotRing = 2;

} // namespace

VUserAvatar::VUserAvatar(VUserAvatarOptions options, QWidget* parent)
    : QWidget(parent), picture_(this)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOptions(std::move(options));
}

void VUserAvatar::setOptions(VUserAvatarOptions options)
{
    options_ = std::move(options);
    setAccessibleName(options_.name.value_or(QString()));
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
    const int side = qCeil(2 * options_.radius);
    return {side, side};
}

void VUserAvatar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const qreal radius = options_.radius;
    const QRectF circle(0, 0, 2 * radius, 2 * radius);
    const QColor background = options_.backgroundColor ? options_.backgroundColor->resolve(theme)
                                                       : theme.colors.surfaceContainerHighest;
    painter.setPen(Qt::NoPen);
    switch (content()) {
    case Content::picture: {
        painter.setBrush(background);
        painter.drawEllipse(circle);
        const qreal ratio = devicePixelRatioF();
        QImage covered = coverImage(picture_.image(), (circle.size() * ratio).toSize());
        covered.setDevicePixelRatio(ratio);
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.save();
        painter.setClipPath(clip);
        painter.drawImage(circle.topLeft(), covered);
        painter.restore();
        break;
    }
    case Content::icon: {
        painter.setBrush(background);
        painter.drawEllipse(circle);
        const QColor color = options_.iconColor ? options_.iconColor->resolve(theme) : theme.colors.onSurfaceVariant;
        const QRectF glyph(circle.center() - QPointF(radius / 2, radius / 2), QSizeF(radius, radius));
        icon(options_.icon, radius, color).paint(&painter, glyph.toAlignedRect());
        break;
    }
    case Content::letter: {
        painter.setBrush(options_.backgroundColor ? background : theme.colors.primary);
        painter.drawEllipse(circle);
        QFont font = textTheme().titleMedium.withWeight(600).font();
        font.setPixelSize(std::max(1, qRound(0.7 * radius)));
        painter.setFont(font);
        painter.setPen(QColor(Qt::white));
        painter.drawText(circle, Qt::AlignCenter, letter());
        break;
    }
    }
    if (!options_.hideStatus) {
        const qreal diameter = 0.6 * radius;
        const QRectF dot(circle.right() - diameter, circle.bottom() - diameter, diameter, diameter);
        painter.setPen(QPen(theme.colors.surface, kDotRing));
        painter.setBrush(options_.isOnline ? theme.custom.success : theme.custom.warning);
        painter.drawEllipse(dot.adjusted(kDotRing / 2, kDotRing / 2, -kDotRing / 2, -kDotRing / 2));
    }
}

} // namespace velmora
