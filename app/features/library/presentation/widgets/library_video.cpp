/*
 * Draws a video's thumbnail as one pressable widget and opens its address on a click. The geometry
 * starts from heightForWidth, which thumbnailRect fits into the real size and paintEvent uses for
 * every layer, from the surface up to the focus ring. The press animation feeds scale_, and
 * paintEvent applies it to the whole drawing. Pictures are looked up in the shared LibraryImages
 * while painting, so its ready signal only has to ask for a repaint.
 */
#include "features/library/presentation/widgets/library_video.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/course/format_duration.h"
#include "features/library/presentation/course/on_picture_colors.h"
#include "features/library/presentation/widgets/library_images.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "core/utils/launch_url.h"
#include "l10n/app_localizations.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcLibraryVideo, "velmora.library")

constexpr qreal kRadius = 16;
constexpr qreal kDisc = 64;
constexpr qreal kPlayIcon = 28;
constexpr qreal kPillInset = 12;
constexpr qreal kPillIcon = 12;
constexpr qreal kPillPaddingX = 8;
constexpr qreal kPillPaddingY = 4;
constexpr qreal kPillGap = 4;

// A pill of a small icon and a text: where it stands, its fill and edge.
struct Pill {
    QString icon;
    QString text;
    qreal textSize;
    QColor fill;
    std::optional<QColor> border;
};

// Measures with the same font paintPill draws with, so the text fits. A text 30 wide and 14 high
// gives 8 + 12 + 4 + 30 + 8 = 62 by 4 + 14 + 4 = 22; a text lower than the icon leaves the height
// to the icon.
QSizeF pillSize(const Pill& pill)
{
    const QFontMetricsF metrics(TextStyle{.size = pill.textSize, .weight = 600}.font());
    return {kPillPaddingX * 2 + kPillIcon + kPillGap + metrics.horizontalAdvance(pill.text),
            kPillPaddingY * 2 + std::max(kPillIcon, metrics.height())};
}

void paintPill(QPainter& painter, const QRectF& box, const Pill& pill)
{
    painter.setPen(pill.border ? QPen(*pill.border, 1) : Qt::NoPen);
    painter.setBrush(pill.fill);
    // A pen 1 wide is centred on the outline, so the half-pixel inset keeps the whole edge inside
    // the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
    const QRectF iconBox(box.left() + kPillPaddingX, box.center().y() - kPillIcon / 2, kPillIcon, kPillIcon);
    icon(pill.icon, kPillIcon, Qt::white).paint(&painter, iconBox.toAlignedRect());
    painter.setFont(TextStyle{.size = pill.textSize, .weight = 600}.font());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(iconBox.right() + kPillGap, box.top(), box.right() - iconBox.right() - kPillGap, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, pill.text);
}

} // namespace

LibraryVideo::LibraryVideo(LibraryImages& images, Options options, QWidget* parent)
    : VPressable(parent), images_(&images), options_(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    press_.setDuration(kPressMs);
    press_.setStartValue(1.0);
    press_.setEndValue(kPressedScale);
    press_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&press_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scale_ = value.toReal();
        update();
    });
    // Both directions share one animation: forwards it goes from 1 to kPressedScale, backwards the
    // same way back.
    connect(this, &QAbstractButton::pressed, this, [this] { runPress(QAbstractAnimation::Forward); });
    connect(this, &QAbstractButton::released, this, [this] { runPress(QAbstractAnimation::Backward); });
    connect(this, &QAbstractButton::clicked, this, &LibraryVideo::open);
    connect(&images, &LibraryImages::ready, this, qOverload<>(&QWidget::update));
    keepTranslated(this, [this](const AppLocalizations& texts) {
        setAccessibleName(texts.library().libraryCoursePlayVideo(options_.name));
        setAccessibleDescription(durationText());
    });
}

void LibraryVideo::runPress(QAbstractAnimation::Direction direction)
{
    // A release before the shrink ended turns it back from where it is.
    press_.setDirection(direction);
    // A running animation just turns round: released 60 ms into the press, it needs 60 ms to
    // return. A stopped one has to be started, and then begins at the end that suits its
    // direction, so a backward run starts from the pressed scale.
    if (press_.state() != QAbstractAnimation::Running) {
        press_.start();
    }
}

std::optional<int> LibraryVideo::playlistBadge() const
{
    const int count = int(options_.playlist.size());
    // A playlist of one video counts as a single video and gets no badge.
    return count >= 2 ? std::optional<int>(count) : std::nullopt;
}

QString LibraryVideo::durationText() const
{
    return formatDuration(options_.completionTime);
}

int LibraryVideo::heightForWidth(int width) const
{
    // The tightest of three widths wins: the one offered, kMaxWidth, and the one that reaches the
    // wanted height at 16:9. With a height of 180 that last one is 320, so an offer of 1000 gives
    // 320 and a height of 180, while an offer of 160 gives a height of 90.
    const qreal thumbWidth = std::min<qreal>({qreal(width), kMaxWidth, options_.height * 16.0 / 9.0});
    return int(std::round(thumbWidth * 9.0 / 16.0));
}

QSize LibraryVideo::sizeHint() const
{
    return {int(std::round(options_.height * 16.0 / 9.0)), options_.height};
}

// No minimum of its own, so a layout may squeeze the widget; thumbnailRect then shrinks the
// picture to the height that is left.
QSize LibraryVideo::minimumSizeHint() const
{
    return {0, 0};
}

QRect LibraryVideo::thumbnailRect() const
{
    // The width is derived from the height actually available, which keeps 16:9 when the layout
    // gives less than asked for. In a widget of 400 × 180 the box is 320 wide and starts at x =
    // 40, at the top edge.
    const int height = std::min(this->height(), heightForWidth(width()));
    const int width = int(std::round(height * 16.0 / 9.0));
    return {(this->width() - width) / 2, 0, width, height};
}

void LibraryVideo::open()
{
    // An address of blanks alone counts as empty too.
    if (options_.videoUrl.trimmed().isEmpty()) {
        qCDebug(lcLibraryVideo).noquote() << QStringLiteral("[LibraryVideo] The video has no address to open");
        return;
    }
    helpers::vLaunchUrl(options_.videoUrl);
}

// The pointer over the thumbnail lightens it a little.
void LibraryVideo::enterEvent(QEnterEvent* event)
{
    VPressable::enterEvent(event);
    update();
}

void LibraryVideo::leaveEvent(QEvent* event)
{
    VPressable::leaveEvent(event);
    update();
}

void LibraryVideo::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF full(thumbnailRect());
    // The press shrinks the whole thumbnail about its centre.
    painter.translate(full.center());
    // Moving the centre to the origin before scaling keeps it in place: at 0.95 a box 320 wide
    // becomes 304, 8 less on either side. The transform stays on for the rest of the paint, so
    // disc, pills and focus ring shrink along.
    painter.scale(scale_, scale_);
    painter.translate(-full.center());

    paintSurface(painter, full,
                 {.fill = ThemeColor(&ColorScheme::surfaceContainerHighest), .radius = kRadius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ComponentColors::cardShadow), .blur = 8, .offset = {0, 2}}},
                 theme);
    const qreal ratio = devicePixelRatioF();
    // The size asked for leaves scale_ out. The store keeps pictures per size, so following the
    // animation would start a new decoding for each step of a press.
    const LibraryImages::Lookup picture =
        images_ ? images_->picture(options_.record, options_.image, (full.size() * ratio).toSize(), kRadius * ratio)
                : LibraryImages::Lookup{};
    paintLibraryImage(painter, full, kRadius, picture, theme);

    QPainterPath shape;
    shape.addRoundedRect(full, kRadius, kRadius);
    // The gradient fills a square-cornered rectangle, so it needs the rounded clip. The state is
    // saved after the scaling, so the restore below drops the clip and keeps the press transform.
    painter.save();
    painter.setClipPath(shape);
    QLinearGradient shade(full.topLeft(), full.bottomLeft());
    shade.setColorAt(0, Qt::transparent);
    // The second transparent stop holds the upper 60 % clear; without it the shade would begin
    // right at the top edge.
    shade.setColorAt(0.6, Qt::transparent);
    shade.setColorAt(1, QColor(0, 0, 0, qRound(255 * 0.3)));
    painter.fillRect(full, shade);
    paintStateLayer(painter, full, kRadius, Qt::white, InteractionState::of(*this, keyboardFocus_), tokens::rowStates);
    painter.restore();

    // The play disc.
    const QRectF disc(full.center().x() - kDisc / 2, full.center().y() - kDisc / 2, kDisc, kDisc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, qRound(255 * 0.95)));
    painter.drawEllipse(disc);
    const QRectF play(disc.center().x() - kPlayIcon / 2, disc.center().y() - kPlayIcon / 2, kPlayIcon, kPlayIcon);
    // The namespace is spelled out because QAbstractButton::icon() hides the free function inside
    // this class.
    velmora::icon(QStringLiteral("play_arrow"), kPlayIcon, theme.colors.primary, IconStyle::filled).paint(&painter, play.toAlignedRect());

    const Pill duration{.icon = QStringLiteral("schedule"), .text = durationText(), .textSize = 11,
                        .fill = QColor(0, 0, 0, qRound(255 * 0.8)), .border = QColor(255, 255, 255, 80)};
    const QSizeF durationSize = pillSize(duration);
    // Placed from the bottom right corner by its measured size, so a longer duration grows to the
    // left.
    paintPill(painter,
              QRectF(full.right() - kPillInset - durationSize.width(), full.bottom() - kPillInset - durationSize.height(),
                     durationSize.width(), durationSize.height()),
              duration);
    if (const std::optional<int> count = playlistBadge()) {
        const Pill badge{.icon = QStringLiteral("playlist_play"), .text = QString::number(*count), .textSize = 10,
                         .fill = withOpacity(brandFillUnderWhite(theme), 0.9), .border = std::nullopt};
        const QSizeF badgeSize = pillSize(badge);
        paintPill(painter, QRectF(full.left() + kPillInset, full.top() + kPillInset, badgeSize.width(), badgeSize.height()),
                  badge);
    }
    // Drawn last, so no other layer covers the ring, and only while the focus is one the keyboard
    // tracker wants shown.
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, full, kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
