/*
 * Turns a source's avatar or bare number into a face for the shared avatar painter, choosing its
 * background, text colour and font. Circles of an indicator may carry a picture and get a ring,
 * while numbered badges have neither.
 */
#include "features/chat/presentation/widgets/source_avatar_painter.h"

#include "core/common/widgets/avatar_painter.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "features/chat/utils/source_avatar_color.h"

#include <QPainter>

namespace velmora {
namespace {

constexpr qreal kRing = 1;

QFont numberFont(qreal size)
{
    return TextStyle{.size = size, .weight = 700}.font();
}

} // namespace

void paintSourceAvatar(QPainter& painter, const SourceAvatar& avatar, qreal top, const QImage& picture,
                       const AppTheme& theme, qreal devicePixelRatio)
{
    const QRectF circle(avatar.left, top, avatar.size, avatar.size);
    const bool first = avatar.fill == SourceAvatar::Fill::firstBadge;
    // Index 0 is the colour `paintSourceBadge` gives to number 1, so the first source looks the
    // same in both places.
    const QColor fill = first ? getSourceAvatarColor(0) : withOpacity(theme.components.mediaBackground, 0.87);
    // A null picture is how the caller says there is none to show; only then does the fill become
    // the background.
    AvatarFace face{.picture = picture,
                    .letter = avatar.text,
                    .background = picture.isNull() ? fill : theme.colors.surfaceContainerHigh,
                    .foreground = first ? sourceBadgeTextColor(fill) : theme.components.mediaForeground,
                    .font = numberFont(avatar.fontSize),
                    .ring = theme.colors.surface,
                    .ringWidth = kRing};
    paintAvatar(painter, circle, face, devicePixelRatio);
}

void paintSourceBadge(QPainter& painter, const QRectF& circle, int number, qreal fontSize, qreal devicePixelRatio)
{
    // Numbers count from 1 and colours from 0: number 3 takes the colour at index 2.
    const QColor fill = getSourceAvatarColor(number - 1);
    paintAvatar(painter, circle,
                {.letter = QString::number(number),
                 .background = fill,
                 .foreground = sourceBadgeTextColor(fill),
                 .font = numberFont(fontSize)},
                devicePixelRatio);
}

} // namespace velmora
