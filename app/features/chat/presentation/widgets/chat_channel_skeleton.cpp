/*
 * Builds the grey shapes shown in place of the channel cards while the list loads. It takes the
 * card's height and avatar radius from the real card, so the shapes follow its layout, and the
 * placeholder channel's texts set how long the bars are.
 */
#include "features/chat/presentation/widgets/chat_channel_skeleton.h"

#include "core/common/widgets/painted_row_list.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/presentation/widgets/chat_channel_card.h"

#include <QFontMetrics>

namespace velmora {

namespace {

constexpr qreal kBone = 12;
constexpr qreal kAgeBone = 28;

} // namespace

ChatChannelSkeleton::ChatChannelSkeleton(ChatChannel placeholder, QWidget* parent)
    : ShimmerSkeleton(parent), placeholder_(std::move(placeholder))
{
}

QSize ChatChannelSkeleton::sizeHint() const
{
    // Ten cards of 72 pixels make a preferred height of 720.
    return {360, ChatChannelCard::kHeight * kCards};
}

ShimmerSkeleton::Bones ChatChannelSkeleton::bones(QPainter&, const AppTheme&)
{
    // The side inset comes from the painted list's own rule, so the shapes line up with the rows
    // of such a list at the same width.
    const int inset = PaintedRowList::sideInsetFor(width());
    const QRectF column = QRectF(rect()).adjusted(inset, 0, -inset, 0);
    const qreal pad = tokens::spaceMd;
    const qreal avatar = 2 * ChatChannelCard::kAvatarRadius;
    const qreal textLeft = column.left() + pad + avatar + pad;
    const qreal right = column.right() - pad;
    const qreal textWidth = std::max(0.0, right - kAgeBone - tokens::spaceSm - textLeft);
    const QString title = QLatin1Char('#') + placeholder_.name.value_or(QString());
    const QString preview = placeholder_.lastMessage ? placeholder_.lastMessage->body.value_or(QString()) : QString();
    // The bar is as long as the title text but at most 70 percent of the text area: with 200
    // pixels of room it ends at 140.
    const qreal titleBone =
        std::min(textWidth * 0.7, qreal(QFontMetrics(textTheme().titleSmall.font()).horizontalAdvance(title)));
    // The measured preview is doubled and then capped: a text 60 wide gives a bar of 120, or the
    // whole text area if that is smaller. An empty preview gives a bar of no width.
    const qreal previewBone =
        std::min(textWidth, qreal(QFontMetrics(textTheme().bodySmall.font()).horizontalAdvance(preview)) * 2);
    Bones made{.shapes = {}, .sweep = column};
    // Stops at the first card that would start at or below the bottom edge. A height of 200 gives
    // three cards, at 0, 72 and 144, the last one cut off.
    for (int card = 0; card < kCards && card * ChatChannelCard::kHeight < height(); ++card) {
        const qreal top = column.top() + card * ChatChannelCard::kHeight;
        const qreal middle = top + ChatChannelCard::kHeight / 2.0;
        made.shapes.addEllipse(QRectF(column.left() + pad, middle - avatar / 2, avatar, avatar));
        // The title and age bars end half a gap above the card's middle and the preview bar starts
        // half a gap below it.
        made.shapes.addRoundedRect(QRectF(textLeft, middle - kBone - tokens::spaceXs / 2, titleBone, kBone), kBone / 2,
                                   kBone / 2);
        made.shapes.addRoundedRect(QRectF(textLeft, middle + tokens::spaceXs / 2, previewBone, kBone), kBone / 2, kBone / 2);
        made.shapes.addRoundedRect(QRectF(right - kAgeBone, middle - kBone - tokens::spaceXs / 2, kAgeBone, kBone),
                                   kBone / 2, kBone / 2);
    }
    return made;
}

} // namespace velmora
