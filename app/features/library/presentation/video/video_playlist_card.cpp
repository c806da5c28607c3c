/*
 * Draws one playlist entry as a pressable card: picture, shading, number, title and, for the
 * current entry, a badge and border. The constructor fixes the video and position and starts one
 * picture load. Later changes come through setCurrent(), retranslate() and the finished load, each
 * of which stores its value and asks for a repaint. paintEvent() draws in layers from back to
 * front, so the order of its steps matters.
 */
#include "features/library/presentation/video/video_playlist_card.h"

#include "features/library/l10n/library_texts.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_surface.h"
#include "core/services/images/image_loader.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr qreal kRadius = 10;
constexpr int kPadding = 8;
// Lies under the picture and stays visible while there is none; it is the same in every theme.
constexpr QColor kStillBackground{0x30, 0x30, 0x30};

} // namespace

VideoPlaylistCard::VideoPlaylistCard(Video video, int position, QUrl still, std::shared_ptr<ImageLoader> images,
                                     QWidget* parent)
    : VPressable(parent), video_(std::move(video)), position_(position), images_(std::move(images))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedSize(kWidth, kHeight);
    // The drawn title may be cut short with an ellipsis, so the tooltip carries it in full.
    setToolTip(video_.title);
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
    loadStill(std::move(still));
}

// The badge is painted text, not a widget, so a new language needs both the stored string and a
// repaint. The accessible name counts from 1, like the number on the card.
void VideoPlaylistCard::retranslate()
{
    const LibraryTexts& texts = l10n(this).library();
    badge_ = texts.libraryVideoNow();
    setAccessibleName(texts.libraryVideoCard(position_ + 1, video_.title));
    update();
}

void VideoPlaylistCard::setCurrent(bool current)
{
    current_ = current;
    // The mark is otherwise just painted, so the selected state is also passed on to assistive
    // technology.
    AccessibleTraits::of(this).setSelected(current);
    update();
}

// Without a loader or a valid address nothing is requested, and the card keeps its camera icon. A
// load that yields no image ends the same way.
void VideoPlaylistCard::loadStill(QUrl address)
{
    if (!images_ || !address.isValid()) {
        return;
    }
    QCoro::connect(images_->load(ImageSource::network(address.toString())), this, [this](std::optional<QImage> image) {
        still_ = std::move(image);
        update();
    });
}

void VideoPlaylistCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painting is cut at the widget's edge, so the inset of 2 leaves room around the card for its
    // shadow.
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    paintSurface(painter, card,
                 {.fill = ThemeColor(&ColorScheme::surface),
                  .radius = kRadius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(current_ ? 0.35 : 0.15),
                                          .blur = current_ ? 4.0 : 2.0,
                                          .offset = QPointF(0, 1)}},
                 theme);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    // The clip keeps the picture and shades inside the rounded corners. The restore() further down
    // ends it before the badge, texts and border are drawn.
    painter.save();
    painter.setClipPath(shape);
    painter.fillPath(shape, kStillBackground);
    if (still_) {
        // Scaled to cover the card without distortion; the clip removes what sticks out.
        const QSizeF scaled = QSizeF(still_->size()).scaled(card.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(card.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.drawImage(target, *still_);
    } else {
        // The 28-pixel icon is centred across and sits with its middle 10 pixels above the card's,
        // since 24 - 14 = 10. This keeps it away from the title.
        velmora::icon(QStringLiteral("videocam"), 28, QColor(255, 255, 255, 150))
            .paint(&painter, QRect(card.center().toPoint() - QPoint(14, 24), QSize(28, 28)));
    }
    QLinearGradient shade(card.topLeft(), card.bottomLeft());
    // Clear down to 40 percent of the height, then darker towards the bottom, so the white number
    // and title stay readable on a bright picture.
    shade.setColorAt(0.4, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 200));
    painter.fillRect(card, shade);
    if (!current_) {
        QColor veil = QColor(0, 0, 0);
        veil.setAlphaF(0.3);
        painter.fillRect(card, veil);
        // The 32-pixel disc has the same middle as the camera icon, as 26 - 16 = 10. Taking 6 off
        // each side leaves the 20 pixels of the arrow.
        const QRectF disc(card.center() - QPointF(16, 26), QSizeF(32, 32));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawEllipse(disc);
        velmora::icon(QStringLiteral("play_arrow"), 20, QColor(0x21, 0x21, 0x21)).paint(&painter, disc.adjusted(6, 6, -6, -6).toRect());
    }
    painter.restore();

    const QRect inner = card.toRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (current_) {
        const QFont badgeFont = textTheme().labelSmall.withWeight(700).font();
        const QFontMetrics metrics(badgeFont);
        // Room for the text, the 12-pixel arrow and 14 pixels of spacing. A text 30 wide gives a
        // badge of 56: the arrow covers 5 to 17, and the text box runs from 19 to 50.
        const int badgeWidth = metrics.horizontalAdvance(badge_) + 12 + 14;
        // QRect::right() is one less than left plus width, so 1 is added to reach the true edge.
        // The title box does the same with bottom().
        const QRectF badge(inner.right() + 1 - badgeWidth, inner.top(), badgeWidth, 20);
        paintSurface(painter, badge, {.fill = ThemeColor(&ColorScheme::primary), .radius = 10}, theme);
        velmora::icon(QStringLiteral("play_arrow"), 12, theme.colors.onPrimary)
            .paint(&painter, QRect(int(badge.left()) + 5, int(badge.top()) + 4, 12, 12));
        painter.setFont(badgeFont);
        painter.setPen(theme.colors.onPrimary);
        painter.drawText(badge.adjusted(19, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, badge_);
    }
    const QFont numberFont = textTheme().labelMedium.withSize(12).withWeight(700).font();
    const QFont titleFont = textTheme().labelMedium.font();
    const QFontMetrics numberMetrics(numberFont);
    const QFontMetrics titleMetrics(titleFont);
    // The texts are stacked from the bottom up: the title ends at the inner edge and the number
    // stands directly on it, so both follow the font heights.
    const QRect titleBox(inner.left(), inner.bottom() + 1 - titleMetrics.height(), inner.width(), titleMetrics.height());
    const QRect numberBox(inner.left(), titleBox.top() - numberMetrics.height(), inner.width(), numberMetrics.height());
    painter.setPen(Qt::white);
    painter.setFont(numberFont);
    painter.drawText(numberBox, Qt::AlignLeft | Qt::AlignVCenter, QString::number(position_ + 1));
    painter.setFont(titleFont);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(video_.title, Qt::ElideRight, titleBox.width()));

    // Drawn after the picture and shades, which would otherwise cover the inner part of the
    // border.
    if (current_) {
        paintSurface(painter, card, {.border = ThemeColor(&ColorScheme::primary), .radius = kRadius, .borderWidth = 2}, theme);
    }
    paintStateLayer(painter, card, kRadius, Qt::white, InteractionState::of(*this, keyboardFocus_));
    // Having the focus is not enough: the ring also waits for keyboardFocus_ to report itself
    // visible.
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, card, kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
