/*
 * Loads one picture through the shared loader and paints it according to status_, with a separate
 * child widget as the failure view. load() moves the status through setStatus, which shows or
 * hides that child, runs or stops the ring's animation and tells listeners. Once the picture is
 * loaded, zoom_ and pan_ describe its place relative to the fitted, centred position, and
 * pictureRect turns them into the rectangle to draw. Changes to the zoom or the page's size go
 * through clampPan, so that the picture isn't dragged off its edges.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_picture.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/live_texts.h"
#include "core/services/images/image_loader.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr qreal kRingSize = 50;
constexpr qreal kRingLine = 3;
constexpr qreal kFailureIcon = 64;
constexpr qreal kGap = tokens::spaceLg;

QFont fontOf(const TextStyle& style)
{
    return style.font();
}

} // namespace

SlideshowRetry::SlideshowRetry(QWidget* parent) : VPressable(parent)
{
    setObjectName(QStringLiteral("slideshowRetry"));
    setCursor(Qt::PointingHandCursor);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        setAccessibleName(texts.chat().chatSlideshowFailed() + QStringLiteral(". ") + texts.chat().chatSlideshowRetry());
        // The hint is measured from the translated texts, so a change of language can change the
        // size as well as the painting.
        updateGeometry();
        update();
    });
}

QSize SlideshowRetry::sizeHint() const
{
    const TextTheme text = AppTheme::buildTextTheme();
    const ChatTexts& texts = l10n(this).chat();
    const QFontMetrics body(fontOf(text.bodyLarge));
    const QFontMetrics small(fontOf(text.bodySmall));
    // The widest of the icon and the two lines decides the width, so neither text is cut at its
    // hinted size.
    const int width = std::max({int(kFailureIcon), body.horizontalAdvance(texts.chatSlideshowFailed()),
                                small.horizontalAdvance(texts.chatSlideshowRetry())});
    // The heights add up in the order paintEvent draws them: gap, icon, gap, body line, small
    // space, small line, gap. A change to one has to be made in the other.
    return {width + 2 * int(kGap), int(kFailureIcon + kGap + body.height() + tokens::spaceSm + small.height() + 2 * kGap)};
}

void SlideshowRetry::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QColor white = theme.components.mediaForeground;
    const TextTheme text = AppTheme::buildTextTheme();
    const ChatTexts& texts = l10n(this).chat();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal y = kGap;
    velmora::icon(QStringLiteral("broken_image"), kFailureIcon, withOpacity(white, 0.6))
        .paint(&painter, QRect(int((width() - kFailureIcon) / 2), int(y), int(kFailureIcon), int(kFailureIcon)));
    y += kFailureIcon + kGap;
    painter.setFont(fontOf(text.bodyLarge));
    painter.setPen(withOpacity(white, 0.8));
    const int bodyHeight = QFontMetrics(painter.font()).height();
    painter.drawText(QRectF(0, y, width(), bodyHeight), Qt::AlignCenter, texts.chatSlideshowFailed());
    y += bodyHeight + tokens::spaceSm;
    painter.setFont(fontOf(text.bodySmall));
    painter.setPen(withOpacity(white, 0.6));
    painter.drawText(QRectF(0, y, width(), QFontMetrics(painter.font()).height()), Qt::AlignCenter,
                     texts.chatSlideshowRetry());
    if (hasFocus()) {
        paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), tokens::radiusMedium, theme.components.focusRing);
    }
}

SlideshowPicture::SlideshowPicture(std::shared_ptr<ImageLoader> loader, ImageSource source, QWidget* parent)
    : QWidget(parent), loader_(std::move(loader)), source_(std::move(source)), retry_(new SlideshowRetry(this)),
      spin_(new QVariantAnimation(this))
{
    // The gallery takes the presses: it drags, zooms and toggles the overlays.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    retry_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    retry_->hide();
    connect(retry_, &QAbstractButton::clicked, this, &SlideshowPicture::load);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(1000);
    // -1 repeats without end; a turn takes one second until setStatus or the progress callback
    // stops it.
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    keepTranslated(this, [this](const AppLocalizations&) { update(); });
    hideFromAccessibility(this);
}

std::optional<int> SlideshowPicture::percent() const
{
    // total_ is -1 until a size is reported, and this check also keeps the division from dividing
    // by zero.
    if (total_ <= 0) {
        return std::nullopt;
    }
    // Whole-number division rounds down, so 999 of 1000 bytes is 99, and 100 appears only when
    // everything is received. The clamp covers a count that runs past the announced total.
    return int(std::clamp<qint64>(received_ * 100 / total_, 0, 100));
}

void SlideshowPicture::setStatus(Status status)
{
    status_ = status;
    retry_->setVisible(status == Status::failed);
    // A retry view that goes away with the focus gives it back to the gallery.
    if (status != Status::failed && retry_->hasFocus() && parentWidget()) {
        parentWidget()->setFocus(Qt::OtherFocusReason);
    }
    // The ring turns by itself only while no size is known; with a size, the received share drives
    // it.
    if (status == Status::loading && total_ <= 0) {
        spin_->start();
    } else {
        spin_->stop();
    }
    update();
    emit statusChanged(status);
}

void SlideshowPicture::load()
{
    // A second call while a load is running or after it has succeeded does nothing, so only idle
    // and failed pictures start a load.
    if (status_ == Status::loading || status_ == Status::loaded) {
        return;
    }
    if (!loader_) {
        setStatus(Status::failed);
        return;
    }
    // A picture the loader already holds goes straight to loaded, without passing through the
    // loading view.
    if (const std::optional<QImage> held = loader_->cached(source_)) {
        image_ = *held;
        setStatus(Status::loaded);
        return;
    }
    received_ = 0;
    // Reset before setStatus, which reads total_ to decide whether the ring should turn. After a
    // failed attempt the old size would otherwise keep it still.
    total_ = -1;
    // Each attempt gets its own number, and both callbacks compare it, so a late report from an
    // earlier attempt can't change the state of a newer one.
    const quint64 generation = ++generation_;
    setStatus(Status::loading);
    // The progress callback is handed to the loader and may be called after this widget is gone;
    // the QPointer is then null and the call returns.
    const QPointer<SlideshowPicture> self(this);
    auto progress = [self, generation](qint64 received, qint64 total) {
        if (!self || self->generation_ != generation) {
            return;
        }
        const bool sizeNowKnown = self->total_ <= 0 && total > 0;
        self->received_ = received;
        self->total_ = total;
        if (sizeNowKnown) {
            // The status stays loading when the size becomes known, so setStatus doesn't run again
            // and the animation has to be stopped here.
            self->spin_->stop();
        }
        self->update();
    };
    QCoro::connect(loader_->load(source_, std::move(progress)), this, [this, generation](std::optional<QImage> image) {
        if (generation != generation_) {
            return;
        }
        // A missing result and a null image both count as a failure.
        if (image && !image->isNull()) {
            image_ = std::move(*image);
            zoom_ = 1;
            pan_ = {};
            setStatus(Status::loaded);
        } else {
            setStatus(Status::failed);
        }
    });
}

qreal SlideshowPicture::fittedScale() const
{
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return 1;
    }
    const QSizeF picture = image_.deviceIndependentSize();
    // The smaller ratio makes the whole picture fit: a 2000 x 1000 picture on a 1000 x 800 page
    // has ratios 0.5 and 0.8 and gets 0.5. Pictures smaller than the page are enlarged in the same
    // way.
    return std::min(width() / picture.width(), height() / picture.height());
}

qreal SlideshowPicture::maxZoom() const
{
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return kMaxCoverZoom;
    }
    const QSizeF picture = image_.deviceIndependentSize();
    const qreal covering = std::max(width() / picture.width(), height() / picture.height());
    // Converts the limit from the covering size to the fitted one, in which zoom_ is counted. For
    // 2000 x 1000 on 1000 x 800 that is 4 * 0.8 / 0.5 = 6.4. As covering is at least the fitted
    // scale, the result is at least 4, above kMinZoom.
    return kMaxCoverZoom * covering / fittedScale();
}

bool SlideshowPicture::isZoomed() const
{
    // Zooming in and out again by factors can end a hair away from 1, so a small difference still
    // counts as fitted.
    return std::abs(zoom_ - 1) > 1e-3;
}

QRectF SlideshowPicture::pictureRect() const
{
    if (image_.isNull()) {
        return {};
    }
    const QSizeF size = image_.deviceIndependentSize() * fittedScale() * zoom_;
    const QPointF centre = QRectF(rect()).center() + pan_;
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

void SlideshowPicture::clampPan()
{
    const QSizeF size = image_.isNull() ? QSizeF() : image_.deviceIndependentSize() * fittedScale() * zoom_;
    // Half of what sticks out of the page: a picture 1600 wide on a page of 1000 may move 300
    // either way. One that is narrower than the page gets 0 and stays centred.
    const qreal spareX = std::max(0.0, (size.width() - width()) / 2);
    const qreal spareY = std::max(0.0, (size.height() - height()) / 2);
    pan_.setX(std::clamp(pan_.x(), -spareX, spareX));
    pan_.setY(std::clamp(pan_.y(), -spareY, spareY));
}

void SlideshowPicture::zoomBy(qreal factor, QPointF at)
{
    if (status_ != Status::loaded) {
        return;
    }
    const qreal next = std::clamp(zoom_ * factor, kMinZoom, maxZoom());
    // At a limit nothing changes, and neither the pan nor the painting needs an update.
    if (next == zoom_) {
        return;
    }
    // The point under the pointer stays under it.
    const QPointF centre = QRectF(rect()).center();
    const qreal applied = next / zoom_;
    // With the pointer 200 right of the centre, no pan and the zoom going from 1 to 2, the pan
    // becomes (0 - 200) * 2 + 200 = -200: the spot once 200 from the centre is now at 400 - 200.
    pan_ = (pan_ - (at - centre)) * applied + (at - centre);
    zoom_ = next;
    // Runs after zoom_ is set, since the allowed pan depends on it. Near an edge this can shift
    // the point away from the pointer.
    clampPan();
    update();
}

void SlideshowPicture::restoreFit()
{
    zoom_ = 1;
    pan_ = {};
    update();
}

QPointF SlideshowPicture::panBy(QPointF delta)
{
    const QPointF before = pan_;
    pan_ += delta;
    clampPan();
    update();
    // With a pan of 280, a limit of 300 and a delta of 50, the picture moves 20 and 30 is
    // returned.
    return delta - (pan_ - before);
}

void SlideshowPicture::resizeEvent(QResizeEvent*)
{
    // The zoom is relative to the fitted size, so the picture scales with the page and a pan
    // allowed before may now be too far.
    clampPan();
    const QSize hint = retry_->sizeHint();
    retry_->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
}

void SlideshowPicture::paintLoading(QPainter& painter)
{
    const AppTheme& theme = appTheme(this);
    const QColor white = theme.components.mediaForeground;
    const TextTheme text = AppTheme::buildTextTheme();
    const ChatTexts& texts = l10n(this).chat();
    const QFontMetrics body(fontOf(text.bodyLarge));
    const QFontMetrics small(fontOf(text.bodySmall));
    const std::optional<int> share = percent();
    // The percentage line counts only once the size is known, so the centred block moves up a
    // little when it appears.
    const qreal blockHeight = kRingSize + kGap + body.height() + (share ? tokens::spaceSm + small.height() : 0);
    qreal y = (height() - blockHeight) / 2;
    const QRectF ring((width() - kRingSize) / 2, y, kRingSize, kRingSize);
    // The pen is centred on its path; drawing half a line further in keeps the stroke within the
    // 50 of the ring.
    const QRectF arc = ring.adjusted(kRingLine / 2, kRingLine / 2, -kRingLine / 2, -kRingLine / 2);
    painter.setPen(QPen(withOpacity(white, 0.2), kRingLine));
    painter.drawEllipse(arc);
    painter.setPen(QPen(white, kRingLine, Qt::SolidLine, Qt::RoundCap));
    if (share) {
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting
        // at 90 * 16 is the top and a negative span runs clockwise, so 25 % is -1440, a quarter
        // turn.
        painter.drawArc(arc, 90 * 16, -int(std::round(360 * 16 * (*share / 100.0))));
    } else {
        // Without a size a fixed quarter arc turns clockwise, its start following the animation.
        painter.drawArc(arc, int(-spin_->currentValue().toReal() * 16), 90 * 16);
    }
    y += kRingSize + kGap;
    painter.setFont(fontOf(text.bodyLarge));
    painter.setPen(withOpacity(white, 0.8));
    painter.drawText(QRectF(0, y, width(), body.height()), Qt::AlignCenter, texts.chatSlideshowLoading());
    if (share) {
        y += body.height() + tokens::spaceSm;
        painter.setFont(fontOf(text.bodySmall));
        painter.setPen(withOpacity(white, 0.6));
        painter.drawText(QRectF(0, y, width(), small.height()), Qt::AlignCenter, QStringLiteral("%1%").arg(*share));
    }
}

void SlideshowPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), appTheme(this).components.mediaBackground);
    if (status_ == Status::loaded) {
        // In the failed state neither branch applies: only the background is painted here and the
        // retry view draws the rest.
        painter.drawImage(pictureRect(), image_);
    } else if (status_ == Status::loading || status_ == Status::idle) {
        paintLoading(painter);
    }
}

} // namespace velmora
