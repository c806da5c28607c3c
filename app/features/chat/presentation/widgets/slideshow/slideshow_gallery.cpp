/*
 * Lays the pages out as one horizontal strip and shows the part at offset_, where page i rests at
 * i times the gallery's width. Keys and long enough drags lead to goTo, which changes current_,
 * loads the neighbours, reports the change and lets turn_ animate offset_. A drag writes offset_
 * directly, so a press stops turn_ first. After a change of offset_, placePages has to run, since
 * it alone moves the page widgets.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_gallery.h"

#include "core/common/widgets/accessibility.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_picture.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace velmora {
namespace {

// A drag this far (of the page's width) turns the page.
constexpr qreal kTurnShare = 0.2;
// Past an end the pages follow a drag at this share of it, and a key bounces them this far.
constexpr qreal kEndResistance = 0.35;
constexpr qreal kBounceShare = 0.08;
// One notch of the wheel.
constexpr qreal kWheelStep = 1.15;

} // namespace

SlideshowGallery::SlideshowGallery(std::vector<SlideshowPicture*> pages, int initialIndex, QWidget* parent)
    : QWidget(parent), pages_(std::move(pages)), turn_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("slideshowGallery"));
    setFocusPolicy(Qt::StrongFocus);
    AccessibleTraits::of(this).setRole(QAccessible::Graphic);
    // With no pages count() - 1 is -1; raising the upper bound to 0 keeps the clamp's range valid.
    // current_ is then 0 and currentPage() null, which the handlers check for.
    current_ = std::clamp(initialIndex, 0, std::max(0, count() - 1));
    for (SlideshowPicture* page : pages_) {
        // The gallery has to be an ancestor of the pages, because wheelEvent maps the pointer from
        // it into a page. As the Qt parent it also deletes them.
        page->setParent(this);
    }
    turn_->setDuration(kTurnMs);
    turn_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = value.toReal();
        placePages();
    });
    loadAround(current_);
}

SlideshowPicture* SlideshowGallery::page(int index) const
{
    return index >= 0 && index < count() ? pages_[std::size_t(index)] : nullptr;
}

QRect SlideshowGallery::toggleArea() const
{
    return rect().adjusted(kToggleInsetX, kToggleInsetY, -kToggleInsetX, -kToggleInsetY);
}

qreal SlideshowGallery::dragOffset() const
{
    // Positive when the strip has moved on towards the next page: at width 800 on page 1, an
    // offset_ of 1000 gives 200.
    return offset_ - qreal(current_) * width();
}

void SlideshowGallery::loadAround(int index)
{
    for (int near = index - 1; near <= index + 1; ++near) {
        // page() returns null past either end, so the first and last page need no special case. A
        // failed neighbour isn't idle and isn't asked for again here.
        if (SlideshowPicture* picture = page(near); picture && picture->status() == SlideshowPicture::Status::idle) {
            picture->load();
        }
    }
}

void SlideshowGallery::placePages()
{
    for (int i = 0; i < count(); ++i) {
        // At width 800 and offset_ 1000, page 0 lands at -1000 and is hidden, while page 1 at -200
        // and page 2 at 600 both show.
        const int x = int(std::round(qreal(i) * width() - offset_));
        pages_[std::size_t(i)]->setGeometry(x, 0, width(), height());
        pages_[std::size_t(i)]->setVisible(x < width() && x + width() > 0);
    }
}

void SlideshowGallery::animateTo(qreal offset, qreal bounceTo)
{
    turn_->stop();
    // Drops the midpoint of an earlier bounce, which would otherwise bend this movement too. It
    // clears the start and end values as well, so they are set afterwards.
    turn_->setKeyValues({});
    turn_->setStartValue(offset_);
    if (bounceTo != 0) {
        turn_->setKeyValueAt(0.5, offset + bounceTo);
    }
    turn_->setEndValue(offset);
    turn_->start();
}

void SlideshowGallery::bounce(int direction)
{
    // The end value is the current page's resting place and only the midpoint lies beyond it: at
    // width 800, going left from page 0 runs to -64 and back to 0.
    animateTo(qreal(current_) * width(), direction * kBounceShare * width());
}

void SlideshowGallery::goTo(int index)
{
    if (count() == 0) {
        return;
    }
    if (index < 0 || index >= count()) {
        bounce(index < 0 ? -1 : 1);
        return;
    }
    if (index != current_) {
        // The page being left is fitted again before current_ changes, because currentPage() reads
        // current_.
        if (SlideshowPicture* leaving = currentPage()) {
            leaving->restoreFit();
        }
        current_ = index;
        loadAround(index);
        emit currentChanged(index);
    }
    animateTo(qreal(current_) * width());
}

void SlideshowGallery::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        goTo(current_ + (event->key() == Qt::Key_Left ? -1 : 1));
        return;
    }
    if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return || event->key() == Qt::Key_Space)
        && currentPage() && currentPage()->status() == SlideshowPicture::Status::failed) {
        currentPage()->load();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SlideshowGallery::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    turn_->stop();
    pressed_ = true;
    dragged_ = false;
    panning_ = currentPage() && currentPage()->isZoomed();
    pressAt_ = lastAt_ = event->position();
    // A drag that catches a running turn goes on from where the strip stands instead of jumping to
    // a page's resting place.
    pressOffset_ = offset_;
}

void SlideshowGallery::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_) {
        return;
    }
    const QPointF at = event->position();
    // Until the pointer has travelled the platform's drag distance this may still be a click, and
    // nothing moves.
    if (!dragged_ && (at - pressAt_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    dragged_ = true;
    if (panning_) {
        // panning_ was set at the press only if there was a current page, so it isn't null here.
        // panBy takes the step since the last move, not the whole distance.
        currentPage()->panBy(at - lastAt_);
        lastAt_ = at;
        return;
    }
    qreal offset = pressOffset_ - (at.x() - pressAt_.x());
    const qreal last = qreal(count() - 1) * width();
    if (offset < 0) {
        offset *= kEndResistance;
    } else if (offset > last) {
        // With three pages of width 800 the last rests at 1600; a drag to 1800 shows 1600 + 200 *
        // 0.35 = 1670.
        offset = last + (offset - last) * kEndResistance;
    }
    offset_ = offset;
    lastAt_ = at;
    placePages();
}

void SlideshowGallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = false;
    if (!dragged_) {
        if (toggleArea().contains(event->position().toPoint())) {
            emit toggleRequested();
        }
        return;
    }
    if (panning_) {
        return;
    }
    const qreal moved = event->position().x() - pressAt_.x();
    // At width 800 the threshold is 160: a drag of -200, to the left, gives step 1, and one of 100
    // gives 0.
    const int step = std::abs(moved) >= kTurnShare * width() ? (moved < 0 ? 1 : -1) : 0;
    const int target = current_ + step;
    if (step != 0 && target >= 0 && target < count()) {
        goTo(target);
    } else {
        // Back into place: from past an end this is the bounce.
        animateTo(qreal(current_) * width());
    }
}

void SlideshowGallery::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The first click of the two toggled the overlays: the second toggles them back.
    if (toggleArea().contains(event->position().toPoint())) {
        emit toggleRequested();
    }
    if (SlideshowPicture* picture = currentPage()) {
        picture->restoreFit();
    }
}

void SlideshowGallery::wheelEvent(QWheelEvent* event)
{
    SlideshowPicture* picture = currentPage();
    const int delta = event->angleDelta().y();
    if (!picture || delta == 0) {
        event->ignore();
        return;
    }
    // Qt reports 120 for a usual notch, so one notch up zooms by 1.15 and one down by 1 / 1.15.
    // Finer steps of a touchpad give a matching fraction.
    picture->zoomBy(std::pow(kWheelStep, delta / 120.0), picture->mapFrom(this, event->position()));
    event->accept();
}

void SlideshowGallery::resizeEvent(QResizeEvent*)
{
    // A running turn aims at an offset worked out from the old width, so it is dropped and the
    // strip goes straight to the current page.
    turn_->stop();
    offset_ = qreal(current_) * width();
    placePages();
}

void SlideshowGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appTheme(this).components.mediaBackground);
}

} // namespace velmora
