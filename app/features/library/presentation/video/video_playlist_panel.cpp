/*
 * Builds the playlist as a header above a sideways-scrolling row of cards, on a surface the panel
 * paints itself. A click on a card leaves as `chosen` with the entry's playlist position and
 * changes nothing here; the mark, the pill's text and the scrolling to the current card go through
 * setCurrent. The cards are made once, in the constructor, so a different playlist needs a new
 * panel. The content sits in an inner widget whose width setContentWidth fixes, while the surface
 * fills the whole panel.
 */
#include "features/library/presentation/video/video_playlist_panel.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/video/video_playlist_card.h"
#include "features/library/presentation/video/video_position_pill.h"
#include "features/library/presentation/video/youtube_video_id.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kSidePadding = 20;
// Equals VideoPlaylistCard::kHeight; a taller card needs this raised too, or the strip cuts it.
constexpr int kStripHeight = 120;
constexpr int kCardGap = 12;
constexpr QSize kHandle{40, 4};

} // namespace

VideoPlaylistPanel::VideoPlaylistPanel(Options options, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoPlaylist"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    outer->addWidget(content_, 1, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(content_);
    // The handle is painted, not laid out, so the top margin has to keep its place free.
    // paintEvent puts it from spaceSm + 4 to spaceSm + 8, which leaves spaceMd - 4 above the
    // header.
    column->setContentsMargins(0, int(tokens::spaceSm) + kHandle.height() + int(tokens::spaceMd), 0, int(tokens::spaceLg));
    column->setSpacing(int(tokens::spaceMd));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    header->setSpacing(int(tokens::spaceSm));
    header->addWidget(new VIcon(QStringLiteral("playlist_play"), 20, ThemeColor(&ColorScheme::primary), content_));
    auto* title = new VLabel({}, textTheme().titleSmall.withWeight(700), ThemeColor(&ColorScheme::onSurface), content_);
    title->setObjectName(QStringLiteral("playlistTitle"));
    header->addWidget(title, 1);
    position_ = new VideoPositionPill(VideoPositionPill::Look::primary, content_);
    position_->setObjectName(QStringLiteral("playlistPosition"));
    header->addWidget(position_);
    column->addLayout(header);

    auto* row = new QWidget;
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    cards->setSpacing(kCardGap);
    // Counts places in the full playlist, not among the cards. With entries 0, 1 and 2, where 1
    // names no video, cards_ holds two cards at positions 0 and 2, so an index into cards_ must
    // not be used as a position.
    for (int position = 0; position < int(options.playlist.size()); ++position) {
        const Video& video = options.playlist[std::size_t(position)];
        const std::optional<QString> id = youtubeVideoId(video.url);
        if (!id) {
            continue;
        }
        auto* card = new VideoPlaylistCard(video, position, options.stillPicture(*id), options.images, row);
        connect(card, &QAbstractButton::clicked, this, [this, position] { emit chosen(position); });
        cards->addWidget(card);
        cards_.push_back(card);
    }
    // Takes the spare width when the cards are narrower than the strip, which keeps them together
    // at the left.
    cards->addStretch(1);
    strip_ = new QScrollArea(content_);
    strip_->setObjectName(QStringLiteral("playlistStrip"));
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setWidgetResizable(true);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip_->setFocusPolicy(Qt::NoFocus);
    strip_->setWidget(row);
    // After setWidget, which fills the row: the panel's surface shows through.
    strip_->viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    // Adds the scroll bar's own height, so the cards keep their 120 when the bar appears.
    strip_->setFixedHeight(kStripHeight + strip_->horizontalScrollBar()->sizeHint().height());
    column->addWidget(strip_);
    setContentWidth(options.contentWidth);
    keepTranslated(this, [title](const AppLocalizations& texts) { title->setText(texts.library().libraryVideoPlaylist()); });
}

// A position that has no card clears the marks and still sets the text, but leaves the strip where
// it was.
void VideoPlaylistPanel::setCurrent(int position, const QString& positionText)
{
    position_->setText(positionText);
    for (VideoPlaylistCard* card : cards_) {
        card->setCurrent(card->position() == position);
        if (card->isCurrent()) {
            strip_->ensureWidgetVisible(card, kSidePadding, 0);
        }
    }
}

void VideoPlaylistPanel::setContentWidth(int width)
{
    // Zero or less keeps the width as it was.
    if (width > 0) {
        content_->setFixedWidth(width);
    }
}

void VideoPlaylistPanel::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The top 6 pixels stay outside the box, where the upward shadow can show.
    const qreal radius = tokens::radiusLarge;
    // Rounded on top only: the lower corners go past the bottom edge.
    const QRectF box = QRectF(rect()).adjusted(0, 6, 0, radius);
    paintSurface(painter, box,
                 {.fill = ThemeColor(&ColorScheme::surfaceContainer),
                  .radius = radius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(0.18), .blur = 6,
                                          .offset = QPointF(0, -1)}},
                 theme);
    // Centred on the panel, not on content_: a panel 400 wide has the handle from 180 to 220.
    const QRectF handle(width() / 2.0 - kHandle.width() / 2.0, box.top() + tokens::spaceSm - 2, kHandle.width(), kHandle.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors.outlineVariant);
    painter.drawRoundedRect(handle, 2, 2);
}

} // namespace velmora
