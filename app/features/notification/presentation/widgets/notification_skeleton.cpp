/*
 * Paints the surfaces of placeholder notification cards at once and hands back the shapes of their
 * picture, subject and body for the shimmer. The measures come from NotificationCards and the
 * theme's fonts, so the placeholder lines up with the cards that follow it. Everything is worked
 * out from the widget's present size on each bones() call and nothing is kept between calls.
 */
#include "features/notification/presentation/widgets/notification_skeleton.h"

#include "core/common/widgets/painted_row_list.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_color.h"
#include "core/theme/tokens.h"
#include "core/utils/skeleton_message.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/notification/presentation/notification_card_texts.h"
#include "features/notification/presentation/widgets/notification_cards.h"
#include "l10n/l10n_helper.h"

#include <QFontMetrics>

namespace velmora {

namespace {

constexpr qreal kBone = 12;
constexpr int kCardSpacing = int(tokens::spaceSm);

} // namespace

NotificationSkeleton::NotificationSkeleton(QWidget* parent) : ShimmerSkeleton(parent) {}

QSize NotificationSkeleton::sizeHint() const
{
    return {360, (NotificationCards::oneLineCardHeight() + kCardSpacing) * 6};
}

ShimmerSkeleton::Bones NotificationSkeleton::bones(QPainter& painter, const AppTheme& theme)
{
    const NotificationTexts& texts = l10n(this).notification();
    const Message example = helpers::getSkeletonMessage(texts.notificationSkeletonBody());
    const int inset = PaintedRowList::sideInsetFor(width());
    const QRectF column = QRectF(rect()).adjusted(inset, tokens::spaceLg, -inset, 0);
    const qreal pad = tokens::spaceMd;
    const qreal avatar = NotificationCards::kAvatarSize;
    const qreal textLeft = column.left() + pad + avatar + pad;
    // Held at zero, since a column narrower than the picture and its padding would give a negative
    // width.
    const qreal textWidth = std::max(0.0, column.right() - pad - textLeft);
    // The subject bone is capped at 60% of the text width: with 300 to fill, a subject 150 wide
    // keeps 150 and one 220 wide is cut to 180.
    const qreal subjectBone = std::min(textWidth * 0.6, qreal(QFontMetrics(textTheme().titleSmall.font())
                                                                 .horizontalAdvance(notificationSubject(texts, example))));
    const qreal bodyBone = std::min(textWidth, qreal(QFontMetrics(textTheme().bodySmall.font())
                                                          .horizontalAdvance(example.body.value_or(QString()))));
    const int cardHeight = NotificationCards::oneLineCardHeight();
    const int step = cardHeight + kCardSpacing;
    Bones made{.shapes = {}, .sweep = column};
    // A card is drawn if its top is above the widget's bottom, so the last may be cut off: with a
    // column top of 16, a step of 80 and a height of 200, cards start at 16, 96 and 176.
    for (int card = 0; card < kCards && column.top() + card * step < height(); ++card) {
        const QRectF box(column.left(), column.top() + card * step, column.width(), cardHeight);
        // The cards' surfaces stand under their bones.
        paintSurface(painter, box,
                     {.fill = ThemeColor(&ColorScheme::surface),
                      .border = ThemeColor(&ColorScheme::outline).withOpacity(0.08),
                      .radius = tokens::radiusMedium},
                     theme);
        made.shapes.addEllipse(QRectF(box.left() + pad, box.top() + pad, avatar, avatar));
        const qreal top = box.top() + pad + 4;
        made.shapes.addRoundedRect(QRectF(textLeft, top, subjectBone, kBone), kBone / 2, kBone / 2);
        made.shapes.addRoundedRect(QRectF(textLeft, top + kBone + tokens::spaceSm, bodyBone, kBone), kBone / 2, kBone / 2);
    }
    return made;
}

} // namespace velmora
