/*
 * Shows a row of picture buttons that scrolls sideways, with a frame that grows around the current
 * one. A click only emits picked; the selection changes when setCurrent is called, and the row
 * follows when scrollToCurrent is called after it. Animation, wheel and resizing all work on
 * offset_, and place() turns it into button positions. Each button animates its own frame between
 * 0 and 1, and its painting derives line width, glow and tint from that value.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_thumbnails.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_shade.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_loader.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace velmora {
namespace {

constexpr int kTopPadding = 10;
constexpr int kAnimationMs = 300;
constexpr qreal kFrameRadius = 12;
constexpr qreal kImageRadius = 10;

} // namespace

SlideshowThumbnail::SlideshowThumbnail(std::shared_ptr<ImageLoader> loader, ImageSource source, QWidget* parent)
    : VPressable(parent), image_(this, std::move(loader)), frame_(new QVariantAnimation(this))
{
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    frame_->setDuration(kAnimationMs);
    frame_->setStartValue(0.0);
    frame_->setEndValue(0.0);
    connect(frame_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    image_.setSource(std::move(source));
}

void SlideshowThumbnail::setCurrent(bool current)
{
    // Leaves early when nothing changes, so the strip can call this on all its thumbnails without
    // restarting their animations.
    if (current == current_) {
        return;
    }
    current_ = current;
    AccessibleTraits::of(this).setSelected(current);
    // Read before the animation is changed, so that a quick reversal goes on from the frame on
    // screen: one that has reached 0.4 shrinks from there to 0.
    const qreal from = frame_->currentValue().toReal();
    frame_->stop();
    frame_->setStartValue(from);
    frame_->setEndValue(current ? 1.0 : 0.0);
    frame_->start();
}

void SlideshowThumbnail::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QColor white = theme.components.mediaForeground;
    const QColor black = theme.components.mediaBackground;
    // Once the animation has stopped, current_ alone decides, and the frame is either fully there
    // or not.
    const qreal selected = frame_->state() == QAbstractAnimation::Running ? frame_->currentValue().toReal()
                                                                          : (current_ ? 1.0 : 0.0);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The line grows from 1 to 3; outer lies half of it inside the edge so that the stroke isn't
    // cut off by the widget.
    const qreal frameWidth = 1 + 2 * selected;
    const QRectF outer = QRectF(rect()).adjusted(frameWidth / 2, frameWidth / 2, -frameWidth / 2, -frameWidth / 2);
    if (selected > 0) {
        // The glow: white at 30 %, spread 2 around the frame, softened in steps.
        for (int ring = 3; ring >= 1; --ring) {
            // The strokes go from wide and faint to narrow and strong: when fully selected, widths
            // 6, 4 and 2 at opacities 0.1, 0.15 and 0.3. Where they overlap, they add up towards
            // the frame.
            painter.setPen(QPen(withOpacity(white, 0.3 * selected / ring), ring * 2));
            painter.drawRoundedRect(outer, kFrameRadius, kFrameRadius);
        }
    }
    QPainterPath clip;
    const QRectF inner = QRectF(rect()).adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    clip.addRoundedRect(inner, kImageRadius, kImageRadius);
    painter.save();
    painter.setClipPath(clip);
    switch (image_.status()) {
    case ViewImage::Status::loaded:
        // The size is asked for in device pixels to stay sharp on dense screens: 54 wide at a
        // ratio of 2 asks for 108.
        painter.drawImage(inner, coverImage(image_.image(), (inner.size() * devicePixelRatioF()).toSize()));
        break;
    case ViewImage::Status::failed:
        painter.fillRect(inner, withOpacity(black, 0.5));
        velmora::icon(QStringLiteral("image"), 20, withOpacity(white, 0.5)).paint(&painter, QRect(20, 20, 20, 20));
        break;
    default:
        painter.fillRect(inner, withOpacity(black, 0.5));
        painter.setPen(QPen(withOpacity(white, 0.7), 2, Qt::SolidLine, Qt::RoundCap));
        // A still three-quarter ring stands for a picture that hasn't arrived; no animation moves
        // it.
        painter.drawArc(QRectF(21, 21, 18, 18), 90 * 16, 270 * 16);
        break;
    }
    if (selected > 0) {
        painter.fillRect(inner, withOpacity(white, 0.2 * selected));
        velmora::icon(QStringLiteral("visibility"), 20, withOpacity(white, selected)).paint(&painter, QRect(20, 20, 20, 20));
    }
    // The frame lies outside the picture's clip, so the clip has to go before it is drawn.
    painter.restore();
    // The width grows smoothly, but the colour switches from faint to full white halfway through.
    painter.setPen(QPen(selected > 0.5 ? white : withOpacity(white, 0.3), frameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outer, kFrameRadius, kFrameRadius);
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), kFrameRadius, theme.components.focusRing);
    }
}

SlideshowThumbnails::SlideshowThumbnails(std::shared_ptr<ImageLoader> loader, const std::vector<ImageSource>& sources,
                                         QWidget* parent)
    : QWidget(parent), scroll_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("slideshowThumbnails"));
    setFixedHeight(kHeight);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        auto* thumbnail = new SlideshowThumbnail(loader, sources[i], this);
        // i is captured by value, so each button keeps reporting its own index after the loop.
        connect(thumbnail, &QAbstractButton::clicked, this, [this, i] { emit picked(int(i)); });
        thumbnails_.push_back(thumbnail);
    }
    scroll_->setDuration(kAnimationMs);
    scroll_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = value.toReal();
        place();
    });
    keepTranslated(this, [this](const AppLocalizations& texts) {
        for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
            // The spoken numbers start at 1 while the indexes start at 0.
            thumbnails_[i]->setAccessibleName(texts.chat().chatSlideshowThumbnail(int(i) + 1));
        }
    });
    if (!thumbnails_.empty()) {
        thumbnails_.front()->setCurrent(true);
    }
}

SlideshowThumbnail* SlideshowThumbnails::thumbnail(int index) const
{
    return index >= 0 && index < count() ? thumbnails_[std::size_t(index)] : nullptr;
}

qreal SlideshowThumbnails::maxOffset() const
{
    const qreal content = 2 * kSidePadding + qreal(count()) * kStep - 8;
    // 0 when the whole row fits, which also keeps the clamps below from getting an upper bound
    // under their lower one.
    return std::max(0.0, content - width());
}

void SlideshowThumbnails::setCurrent(int index)
{
    current_ = index;
    for (int i = 0; i < count(); ++i) {
        // Only the thumbnails whose state differs start an animation. An index outside the row
        // leaves none selected.
        thumbnails_[std::size_t(i)]->setCurrent(i == index);
    }
}

void SlideshowThumbnails::scrollToCurrent()
{
    requested_ = qreal(current_) * kStep;
    scroll_->stop();
    scroll_->setStartValue(offset_);
    // The target puts the current thumbnail at the left padding, but not past the row's end: a
    // wanted 500 with a maxOffset of 320 stops at 320.
    scroll_->setEndValue(std::clamp(requested_, 0.0, maxOffset()));
    scroll_->start();
}

void SlideshowThumbnails::place()
{
    for (int i = 0; i < count(); ++i) {
        thumbnails_[std::size_t(i)]->move(int(std::round(kSidePadding + qreal(i) * kStep - offset_)), kTopPadding);
    }
}

void SlideshowThumbnails::resizeEvent(QResizeEvent*)
{
    // A wider strip has less to scroll, so an offset that was allowed may now be too far. The
    // constructor doesn't place the thumbnails; their first positions come from here.
    offset_ = std::clamp(offset_, 0.0, maxOffset());
    place();
}

void SlideshowThumbnails::wheelEvent(QWheelEvent* event)
{
    // The vertical wheel goes first and a sideways one serves when it is 0. A notch of 120 scrolls
    // 60 pixels, and turning up goes back towards the start.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // A scroll still running would overwrite offset_ with its next value.
    scroll_->stop();
    offset_ = std::clamp(offset_ - delta / 2.0, 0.0, maxOffset());
    place();
    // Accepted even at either end, so the wheel isn't passed on to the parent widget.
    event->accept();
}

void SlideshowThumbnails::paintEvent(QPaintEvent*)
{
    // Qt paints a parent before its children, so the shade lies behind the thumbnails.
    paintTopShade(*this);
}

} // namespace velmora
