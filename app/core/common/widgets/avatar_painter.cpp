/*
 * Paints a round avatar in layers: the background disc, then the first of picture, icon and letter
 * that is present, and last the optional ring. The painter's state is saved and restored around it
 * all, so the caller's pen, font and hints survive.
 */
#include "core/common/widgets/avatar_painter.h"

#include "core/common/widgets/view_image.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velmora {

namespace {

// The letter's share of the circle's radius.
constexpr qreal kLetterShare = 0.7;

} // namespace

void paintAvatar(QPainter& painter, const QRectF& circle, const AvatarFace& face, qreal devicePixelRatio)
{
    const qreal radius = std::min(circle.width(), circle.height()) / 2;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face.background);
    painter.drawEllipse(circle);
    if (!face.picture.isNull()) {
        // A 40 by 40 circle at ratio 2 asks for 80 by 80 pixels, which the ratio set below draws
        // as 40 logical units again.
        QImage covered = coverImage(face.picture, (circle.size() * devicePixelRatio).toSize());
        covered.setDevicePixelRatio(devicePixelRatio);
        QPainterPath clip;
        clip.addEllipse(circle);
        // Confines the clip to the picture: the ring's pen is centred on the circle's edge, so a
        // lasting clip would cut its outer half.
        painter.save();
        painter.setClipPath(clip);
        painter.drawImage(circle.topLeft(), covered);
        painter.restore();
    } else if (!face.icon.isEmpty()) {
        const QRectF glyph(circle.center() - QPointF(radius / 2, radius / 2), QSizeF(radius, radius));
        icon(face.icon, radius, face.foreground).paint(&painter, glyph.toAlignedRect());
    } else if (!face.letter.isEmpty()) {
        QFont font = face.font.value_or(QFont());
        if (!face.font) {
            font = textTheme().titleMedium.withWeight(600).font();
            // A circle 40 wide gives radius 20 and a 14-pixel letter; Qt rejects a pixel size of
            // 0, hence the floor of 1.
            font.setPixelSize(std::max(1, qRound(kLetterShare * radius)));
        }
        painter.setFont(font);
        painter.setPen(face.foreground);
        painter.drawText(circle, Qt::AlignCenter, face.letter);
    }
    if (face.ring) {
        painter.setPen(QPen(*face.ring, face.ringWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
    painter.restore();
}

} // namespace velmora
