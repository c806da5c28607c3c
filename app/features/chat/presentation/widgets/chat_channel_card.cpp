/*
 * Draws each chat channel as one painted row of a list and gives the same card as words for a
 * screen reader. rows() hands the list callbacks that lead to paint() and text(), and both take
 * title and preview from the card rules, so what is seen and what is read agree. Pictures come
 * late: paint() asks avatarOf(), which starts a load for an address it has not met and returns an
 * empty image, and the finished load redraws the view. The callbacks hold a plain `this`, so this
 * object must outlive the rows, and `list` and `now` must be set before a card is drawn.
 */
#include "features/chat/presentation/widgets/chat_channel_card.h"

#include "core/common/widgets/avatar_painter.h"
#include "core/common/widgets/v_surface.h"
#include "core/services/images/image_loader.h"
#include "core/theme/app_icons.h"
#include "core/theme/contrast.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/masks.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/pages/chat_channel_list.h"
#include "features/chat/presentation/widgets/chat_channel_card_rules.h"
#include "features/chat/utils/chat_helpers.h"
#include "features/chat/utils/format_timestamp.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QFontMetrics>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kPadding = tokens::spaceMd;
constexpr int kPreviewHeight = 18;
constexpr int kLineGap = int(tokens::spaceXs);
constexpr qreal kChipHeight = 18;
constexpr qreal kChipIcon = 13;
constexpr qreal kSmallIcon = 16;
constexpr qreal kCheckOpacity = 0.6;
constexpr qreal kDot = 4;

QFont titleFont()
{
    return textTheme().titleSmall.withWeight(600).font();
}

QFont previewFont(bool italic)
{
    QFont font = textTheme().bodySmall.font();
    font.setItalic(italic);
    return font;
}

QFont timeFont()
{
    return textTheme().labelSmall.font();
}

ThemeColors themeColorsOf(const AppTheme& theme)
{
    return {.primary = theme.colors.primary,
            .onPrimary = theme.colors.onPrimary,
            .status = StatusColors{theme.custom.success, theme.custom.warning, theme.custom.accent}};
}

// White or near-black, whichever reads better on the picture's background.
QColor letterOn(const QColor& background)
{
    const QColor light(Qt::white);
    const QColor dark(0x1A, 0x1A, 0x1A);
    // A tie goes to white.
    return contrastRatio(light, background) >= contrastRatio(dark, background) ? light : dark;
}

// With no known person `own` is empty, and an id never equals an empty optional, so a member with
// an id then counts as somebody else. A channel without members gives false.
bool hasOtherMember(const ChatChannel& channel, const std::optional<User>& user)
{
    const std::optional<qint64> own = user && user->partner ? std::optional<qint64>(user->partner->id) : std::nullopt;
    return std::any_of(channel.members.begin(), channel.members.end(),
                       [&](const MessageAuthor& member) { return member.id != own; });
}

} // namespace

ChatChannelCard::ChatChannelCard(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

VPagedRows<ChatChannel> ChatChannelCard::rows(std::function<void(const ChatChannel&)> open)
{
    // The height depends neither on the channel nor on the width. The text callback gives an empty
    // string until setView() has supplied a widget, and again once that widget is destroyed,
    // because the texts are looked up through it.
    return {.height = [](const ChatChannel&, int, int) { return kHeight; },
            .estimate = {},
            .paint = [this](QPainter& painter, const VPagedRowContext& row, const ChatChannel& channel,
                            int) { paint(painter, row.rect, row.widget, channel); },
            .onTap = [open = std::move(open)](const ChatChannel& channel, int) { open(channel); },
            .tooltip = {},
            .cursor = Qt::PointingHandCursor,
            .text = [this](const ChatChannel& channel, int) { return view_ ? text(view_, channel) : QString(); }};
}

QString ChatChannelCard::text(const QWidget* widget, const ChatChannel& channel) const
{
    const ChatTexts& texts = l10n(widget).chat();
    const std::optional<User>& user = dependencies_.list->user();
    QStringList words{channelCardTitle(channel, user).trimmed()};
    if (isGroupChannel(channel)) {
        words << texts.chatCardGroup();
    }
    // While somebody types, the typing notice takes the place of the message, yet the age and the
    // "sent by you" words below still speak of the last message.
    words << channelPreview(texts, channel, user, dependencies_.list->typingIn(channel.id)).text;
    if (channel.lastMessage) {
        words << formatTimestamp(texts, channel.lastMessage->writeDate, dependencies_.now());
        if (isAuthor(*channel.lastMessage, user)) {
            words << texts.chatCardSentByYou();
        }
    }
    // A null QString compares equal to an empty one, so this drops both kinds and the joined text
    // has no ", , " in it.
    words.removeAll(QString());
    return words.join(QStringLiteral(", "));
}

void ChatChannelCard::paint(QPainter& painter, const QRect& box, const QWidget* widget, const ChatChannel& channel)
{
    const AppTheme& theme = appTheme(widget);
    const ChatTexts& texts = l10n(widget).chat();
    const std::optional<User>& user = dependencies_.list->user();
    // The painter belongs to the caller and serves other rows too. The matching restore() at the
    // end undoes the hint, fonts, pens and brush set here, so an early return added in between
    // would have to restore as well.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal side = 2 * kAvatarRadius;
    const QRectF avatar(box.left() + kPadding, box.center().y() + 0.5 - kAvatarRadius, side, side);
    const QColor background = channel.getSupportAvatarColor(themeColorsOf(theme));
    const bool direct = channel.channelType == QLatin1StringView("chat");
    paintAvatar(painter, avatar,
                {.picture = avatarOf(channel),
                 .letter = direct ? helpers::avatarText(channelCardName(channel, user)) : QStringLiteral("#"),
                 .background = background,
                 .foreground = letterOn(background),
                 .ring = theme.colors.outlineVariant,
                 .ringWidth = 1},
                widget->devicePixelRatioF());

    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    const int titleHeight = titleMetrics.height();
    // Title, gap and preview are centred as one block: the height they leave over is halved, and
    // the odd pixel of an uneven rest goes below.
    const int top = box.top() + (box.height() - titleHeight - kLineGap - kPreviewHeight) / 2;
    const qreal left = avatar.right() + kPadding;
    // QRect::right() is the last pixel inside the box, not its edge: a box from 0 with width 300
    // reports 299, and the + 1 makes it 300.
    const qreal right = box.right() + 1 - kPadding;

    // The right column: the age over the mark of a message the person sent.
    qreal columnWidth = 0;
    // Without a last message the column width stays 0 and the title and preview run over the full
    // width.
    if (channel.lastMessage) {
        const QString age = formatTimestamp(texts, channel.lastMessage->writeDate, dependencies_.now());
        const QFont time = timeFont();
        columnWidth = QFontMetrics(time).horizontalAdvance(age);
        painter.setFont(time);
        painter.setPen(theme.colors.onSurfaceVariant);
        painter.drawText(QRectF(right - columnWidth, top, columnWidth, titleHeight), Qt::AlignRight | Qt::AlignVCenter, age);
        if (isAuthor(*channel.lastMessage, user)) {
            // An age narrower than the mark widens the column to the mark's 16 pixels, otherwise
            // the preview could run underneath it.
            columnWidth = std::max(columnWidth, kSmallIcon);
            const QRectF mark(right - kSmallIcon, top + titleHeight + kLineGap + (kPreviewHeight - kSmallIcon) / 2,
                              kSmallIcon, kSmallIcon);
            icon(QStringLiteral("done_all"), kSmallIcon, withOpacity(theme.colors.primary, kCheckOpacity))
                .paint(&painter, mark.toRect(), Qt::AlignCenter);
        }
    }
    // The gap is taken off only when there is a column. With an age 40 wide the text ends 40 plus
    // the gap before the right edge.
    const qreal textRight = columnWidth > 0 ? right - columnWidth - tokens::spaceSm : right;
    // On a very narrow card the text would end left of its start; the clamp keeps the widths
    // handed to the drawing calls from turning negative.
    const qreal textWidth = std::max(0.0, textRight - left);

    // The title, and the group chip after it.
    const bool group = isGroupChannel(channel);
    const qreal chipWidth = kChipHeight + tokens::spaceXs;
    // For a group, the chip and the gap before it are set aside before the title is shortened, so
    // that even the longest title leaves the chip its place in front of the age.
    const qreal titleRoom = std::max(0.0, textWidth - (group ? chipWidth + tokens::spaceXs : 0));
    const QString titleText = titleMetrics.elidedText(channelCardTitle(channel, user), Qt::ElideRight, int(titleRoom));
    painter.setFont(title);
    painter.setPen(theme.colors.onSurface);
    painter.drawText(QRectF(left, top, titleRoom, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, titleText);
    // The chip follows the width of the shortened title, not the room it was given, so it stays
    // close behind a short name. When the text area is no wider than the chip itself, the chip is
    // left out rather than drawn over the right column.
    if (group && textWidth > chipWidth) {
        const qreal chipLeft = left + titleMetrics.horizontalAdvance(titleText) + tokens::spaceXs;
        const QRectF chip(chipLeft, top + (titleHeight - kChipHeight) / 2, chipWidth, kChipHeight);
        paintSurface(painter, chip, {.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1), .radius = kChipHeight / 2},
                     theme);
        icon(QStringLiteral("group"), kChipIcon, theme.components.primaryText).paint(&painter, chip.toRect(), Qt::AlignCenter);
    }

    // The line under it.
    const ChannelPreview preview = channelPreview(texts, channel, user, dependencies_.list->typingIn(channel.id));
    const QRectF line(left, top + titleHeight + kLineGap, textWidth, kPreviewHeight);
    qreal textLeft = line.left();
    QColor colour = theme.colors.onSurfaceVariant;
    const bool italic = preview.kind == ChannelPreview::Kind::typing || preview.kind == ChannelPreview::Kind::noMessages;
    // Each kind may put something before the text, and `textLeft` moves on by what was drawn. The
    // dots are 4 wide with 2 between them, so they start at 0, 6 and 12 and the text begins at 18
    // plus a small gap.
    if (preview.kind == ChannelPreview::Kind::typing) {
        colour = theme.components.primaryText;
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.primary);
        for (int dot = 0; dot < 3; ++dot) {
            painter.drawEllipse(QRectF(textLeft + dot * (kDot + 2), line.center().y() - kDot / 2, kDot, kDot));
        }
        textLeft += 3 * (kDot + 2) + tokens::spaceXs;
    } else if (preview.kind == ChannelPreview::Kind::attachments) {
        colour = theme.components.primaryText;
        icon(QStringLiteral("attach_file"), kSmallIcon, colour)
            .paint(&painter, QRectF(textLeft, line.center().y() - kSmallIcon / 2, kSmallIcon, kSmallIcon).toRect(),
                   Qt::AlignCenter);
        textLeft += kSmallIcon + tokens::spaceXs;
    }
    const QFont font = previewFont(italic);
    // The text is shortened to what the dots or the paperclip left over. QRectF::right() is the
    // true edge, so no + 1 is needed here as it was for the box.
    const qreal room = std::max(0.0, line.right() - textLeft);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(textLeft, line.top(), room, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(preview.text, Qt::ElideRight, int(room)));
    painter.restore();
}

// Runs on every paint of a card, so it answers at once from what is held and never waits. An empty
// image means there is no picture for now, and the caller's letter shows instead.
QImage ChatChannelCard::avatarOf(const ChatChannel& channel)
{
    const std::optional<User>& user = dependencies_.list->user();
    const bool direct = channel.channelType == QLatin1StringView("chat");
    // A direct chat with nobody but the person has nobody's picture to show: the letter stands.
    if (!dependencies_.images || dependencies_.serverBaseUrl.isEmpty() || (direct && !hasOtherMember(channel, user))) {
        return {};
    }
    // A channel with a parent takes the parent's key even when that key is empty; its own is then
    // not consulted.
    const std::optional<QString> cacheKey = channel.parentChannel ? channel.parentChannel->avatarCacheKey : channel.avatarCacheKey;
    const QString url = getChatAvatarUrl(dependencies_.serverBaseUrl, channel, user, cacheKey);
    // Pictures are held by address, so cards that lead to the same address share one image.
    if (const auto held = avatars_.find(url); held != avatars_.end()) {
        return held->second;
    }
    // insert() reports true only for a new address, so repeated paints during a load start no
    // second one. The address stays in the set afterwards: a load that brings no image is not
    // repeated by this object, and the letter remains. With `this` as context, the callback is
    // dropped if the object is destroyed first.
    if (asked_.insert(url).second) {
        QCoro::connect(dependencies_.images->load(ImageSource::network(url)), this, [this, url](std::optional<QImage> image) {
            if (image) {
                // Stored before the redraw is asked for, so the next paint finds it. If the view
                // is already gone the image is still kept for a later one.
                avatars_.insert_or_assign(url, *image);
                if (view_) {
                    view_->update();
                }
            }
        });
    }
    return {};
}

} // namespace velmora
