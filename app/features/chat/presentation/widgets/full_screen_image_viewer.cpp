/*
 * Lays pictures side by side, one viewer-width apart, and pages by sliding a fractional position_
 * along them. currentIndex_ is the chosen picture and jumps at once in goTo(), while position_
 * catches up through the paging_ animation or follows a drag; layoutPages() turns it into
 * geometry. Keys, wheel, arrow buttons and mouse lead to the same few methods for paging, zooming,
 * toggling and closing. showControls() has to run after each change of the index or of the
 * controls' visibility, since title, arrows and dots depend on both.
 */
#include "features/chat/presentation/widgets/full_screen_image_viewer.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/source_picture.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr int kBarHeight = 56;
constexpr qreal kArrowGlyph = 32;
constexpr int kArrowInset = 16;
constexpr qreal kDotCurrent = 8;
constexpr qreal kDot = 6;
constexpr qreal kDotGap = 6;
constexpr qreal kDotsBottom = 24;
constexpr qreal kDotsPadding = 8;
// In pixels, horizontal and vertical distance added; a press that moves no further than this
// counts as a click.
constexpr int kDragSlop = 4;
constexpr qreal kWheelStep = 1.15;
constexpr qreal kKeyStep = 1.25;

} // namespace

// The page dots over the bottom of the pictures; presses go through to the viewer.
class FullScreenImageViewer::Dots final : public QWidget {
public:
    explicit Dots(FullScreenImageViewer* owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        owner_->paintDots(painter, QRectF(rect()));
    }

private:
    FullScreenImageViewer* owner_;
};

// The initial index is clamped: 9 with three pictures opens on the third, and an empty list gives
// 0. Members are initialised in their declared order, which must keep imageUrls_ before position_
// and position_ before currentIndex_, because each is computed from the one before it.
FullScreenImageViewer::FullScreenImageViewer(QStringList imageUrls, int initialIndex, std::shared_ptr<ImageLoader> images,
                                             QWidget* parent)
    : QWidget(parent),
      imageUrls_(std::move(imageUrls)),
      position_(std::clamp(initialIndex, 0, std::max(0, int(imageUrls_.size()) - 1))),
      currentIndex_(int(position_))
{
    // Left, Right, Escape and the zoom keys arrive only while the viewer has the keyboard focus,
    // so it must accept it.
    setFocusPolicy(Qt::StrongFocus);
    AccessibleTraits::of(this).setRole(QAccessible::Dialog);
    for (const QString& address : imageUrls_) {
        auto* picture = new SourcePicture(address, images, SourcePicture::Look::viewer, 0, this);
        // The mouse passes through the pictures, so the viewer itself gets the presses and moves
        // and decides between panning and paging.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        pictures_.push_back(picture);
    }

    dots_ = new Dots(this);
    bar_ = new VSurface({.fill = ThemeColor(&ComponentColors::mediaBackground).withOpacity(0.9), .radius = 0}, this);
    close_ = new VIconButton(QStringLiteral("close"), 24, ThemeColor(&ComponentColors::mediaForeground), QString(), bar_);
    title_ = new VLabel(QString(), textTheme().titleMedium.withWeight(600), ThemeColor(&ComponentColors::mediaForeground), bar_);
    title_->setAlignment(Qt::AlignCenter);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(close_);
    row->addWidget(title_, 1);
    // An empty space as wide as the close button balances the row, so the title is centred in the
    // whole bar.
    row->addSpacing(close_->sizeHint().width());
    connect(close_, &QAbstractButton::clicked, this, &FullScreenImageViewer::closeViewer);

    // Each arrow is a button filling a round disk. The disk is what gets shown, hidden and moved,
    // and the other methods reach it through the button's parentWidget(), so the button must stay
    // its direct child.
    const auto arrow = [this](const QString& glyph, void (FullScreenImageViewer::*go)()) {
        auto* disk = new VSurface({.fill = ThemeColor(&ComponentColors::mediaBackground).withOpacity(0.6), .radius = 99}, this);
        auto* button = new VIconButton(glyph, kArrowGlyph, ThemeColor(&ComponentColors::mediaForeground), QString(), disk, 8);
        disk->setFixedSize(button->sizeHint());
        button->setGeometry(disk->rect());
        connect(button, &QAbstractButton::clicked, this, go);
        return button;
    };
    previous_ = arrow(QStringLiteral("chevron_left"), &FullScreenImageViewer::goToPreviousImage);
    next_ = arrow(QStringLiteral("chevron_right"), &FullScreenImageViewer::goToNextImage);

    paging_.setDuration(kPageMs);
    paging_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&paging_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPosition(value.toReal()); });

    keepTranslated(this, [this](const AppLocalizations& texts) {
        setAccessibleName(texts.chat().chatImageViewer());
        close_->setAccessibleName(texts.chat().chatImageClose());
        previous_->setAccessibleName(texts.chat().chatImagePrevious());
        next_->setAccessibleName(texts.chat().chatImageNext());
        title_->setText(title());
    });
    showControls();
}

QString FullScreenImageViewer::title() const
{
    return l10n(this).chat().chatImagePosition(currentIndex_ + 1, int(imageUrls_.size()));
}

bool FullScreenImageViewer::previousShown() const
{
    // isVisibleTo() tells whether the arrow would show once the viewer does, so the answer also
    // holds before the viewer is on screen.
    return previous_->parentWidget()->isVisibleTo(this);
}

bool FullScreenImageViewer::nextShown() const
{
    return next_->parentWidget()->isVisibleTo(this);
}

bool FullScreenImageViewer::dotsShown() const
{
    return showControls_ && imageUrls_.size() >= 2;
}

QRect FullScreenImageViewer::body() const
{
    return rect();
}

void FullScreenImageViewer::toggleControls()
{
    showControls_ = !showControls_;
    showControls();
}

// Brings the controls in line with showControls_ and currentIndex_. With three pictures, index 0
// shows only the next arrow, index 1 both and index 2 only the previous one; a single picture has
// neither arrows nor dots.
void FullScreenImageViewer::showControls()
{
    const int count = int(imageUrls_.size());
    bar_->setVisible(showControls_);
    const bool arrows = showControls_ && count >= 2;
    previous_->parentWidget()->setVisible(arrows && currentIndex_ >= 1);
    next_->parentWidget()->setVisible(arrows && currentIndex_ < count - 1);
    title_->setText(title());
    dots_->setVisible(dotsShown());
    // When the dots were already visible, setVisible() changes nothing, so the new current dot
    // needs a repaint of its own.
    dots_->update();
}

// Chooses a picture and slides to it. An index past either end is clamped, and when that leaves
// the current picture nothing happens at all, not even to paging_; mouseReleaseEvent() depends on
// this to notice that no page was turned.
void FullScreenImageViewer::goTo(int index)
{
    const int count = int(imageUrls_.size());
    if (count == 0) {
        return;
    }
    const int target = std::clamp(index, 0, count - 1);
    if (target == currentIndex_) {
        return;
    }
    // The picture being left goes back to its fitted size without a pan, so it is found that way
    // on return.
    pictures_[std::size_t(currentIndex_)]->setZoom(1, {});
    currentIndex_ = target;
    showControls();
    // The slide starts from where the pictures stand, not from a whole index: a second step to the
    // right at position 0.4 runs from 0.4 to 2 without a jump.
    paging_.stop();
    paging_.setStartValue(position_);
    paging_.setEndValue(qreal(target));
    paging_.start();
}

void FullScreenImageViewer::goToNextImage()
{
    goTo(currentIndex_ + 1);
}

void FullScreenImageViewer::goToPreviousImage()
{
    goTo(currentIndex_ - 1);
}

void FullScreenImageViewer::zoomBy(qreal factor)
{
    if (pictures_.empty()) {
        return;
    }
    SourcePicture* shown = pictures_[std::size_t(currentIndex_)];
    // A zoom of 3.5 times 1.25 would be 4.375 and stops at 4.
    const qreal scale = std::clamp(shown->zoom() * factor, kMinZoom, kMaxZoom);
    // At fitted size or smaller the pan is dropped, because a drag then pages and could not move
    // the picture back to the middle.
    shown->setZoom(scale, scale <= 1 ? QPointF() : shown->pan());
}

// The index goes out by the signal first, then as the result of the overlay when the viewer is
// inside one.
void FullScreenImageViewer::closeViewer()
{
    emit closedOn(currentIndex_);
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        overlay->close(std::any(currentIndex_));
    }
}

void FullScreenImageViewer::setPosition(qreal position)
{
    position_ = position;
    layoutPages();
}

// Places each picture by its distance from position_. At width 1000 and position 0.25, picture 0
// lies at x -250, picture 1 at 750, and picture 2 at 1750, where it is hidden because it no longer
// meets the visible area.
void FullScreenImageViewer::layoutPages()
{
    const QRect area = body();
    for (int i = 0; i < int(pictures_.size()); ++i) {
        const QRect box = area.translated(qRound((i - position_) * area.width()), 0);
        pictures_[std::size_t(i)]->setGeometry(box);
        pictures_[std::size_t(i)]->setVisible(box.intersects(area));
    }
}

void FullScreenImageViewer::resizeEvent(QResizeEvent*)
{
    // 24 below the pill, 8 for the dot and 8 of padding on both sides of it make a strip 48 high.
    const int dotsHeight = qCeil(kDotsBottom + kDotCurrent + 2 * kDotsPadding);
    dots_->setGeometry(0, height() - dotsHeight, width(), dotsHeight);
    // The dots, the bar and the arrow disks are raised so that they lie over the pictures, which
    // fill the same area.
    dots_->raise();
    bar_->setGeometry(0, 0, width(), kBarHeight);
    bar_->raise();
    for (VIconButton* button : {previous_, next_}) {
        QWidget* disk = button->parentWidget();
        const int top = (height() - disk->height()) / 2;
        disk->move(button == previous_ ? kArrowInset : width() - disk->width() - kArrowInset, top);
        disk->raise();
    }
    layoutPages();
}

void FullScreenImageViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appTheme(this).components.mediaBackground);
}

void FullScreenImageViewer::paintDots(QPainter& painter, const QRectF& area) const
{
    const AppTheme& theme = appTheme(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = int(imageUrls_.size());
    // One dot is always the larger one, so the width stays the same whichever is current: three
    // dots take 2 * 12 + 8 = 32, and the pill with its padding is 48 wide.
    const qreal total = (count - 1) * (kDot + kDotGap) + kDotCurrent;
    const QRectF pill(area.center().x() - total / 2 - kDotsPadding, area.bottom() - kDotsBottom - kDotCurrent - kDotsPadding,
                      total + 2 * kDotsPadding, kDotCurrent + 2 * kDotsPadding);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(theme.components.mediaBackground, 0.6));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    qreal x = pill.left() + kDotsPadding;
    for (int i = 0; i < count; ++i) {
        const qreal side = i == currentIndex_ ? kDotCurrent : kDot;
        painter.setBrush(i == currentIndex_ ? theme.components.mediaForeground : withOpacity(theme.components.mediaForeground, 0.4));
        painter.drawEllipse(QRectF(x, pill.center().y() - side / 2, side, side));
        x += side + kDotGap;
    }
}

void FullScreenImageViewer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        closeViewer();
        break;
    case Qt::Key_Left:
        goToPreviousImage();
        break;
    case Qt::Key_Right:
        goToNextImage();
        break;
    case Qt::Key_Plus:
    // On many keyboards + is Shift with =, so the key works without Shift too.
    case Qt::Key_Equal:
        zoomBy(kKeyStep);
        break;
    case Qt::Key_Minus:
        zoomBy(1 / kKeyStep);
        break;
    default:
        // Other keys go to the base class and return before the accept below, so a parent can
        // still handle them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FullScreenImageViewer::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y();
    if (steps != 0) {
        // A usual wheel notch is 120 units. Two notches give 1.15 squared, about 1.32; one notch
        // back divides by 1.15, and a finer device's 30 units zoom by a quarter of a step.
        zoomBy(std::pow(kWheelStep, steps / 120.0));
    }
    event->accept();
}

void FullScreenImageViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    paging_.stop();
    pressed_ = true;
    dragged_ = false;
    pressAt_ = event->position();
    // Kept because mouseMoveEvent() adds the whole distance since the press to it; adding that
    // distance to the current pan would count earlier moves again.
    panAtPress_ = pictures_.empty() ? QPointF() : pictures_[std::size_t(currentIndex_)]->pan();
}

void FullScreenImageViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || pictures_.empty()) {
        return;
    }
    const QPointF moved = event->position() - pressAt_;
    // Once set, dragged_ stays set until the next press, so returning to the starting point does
    // not turn the drag back into a click.
    if (!dragged_ && moved.manhattanLength() > kDragSlop) {
        dragged_ = true;
    }
    if (!dragged_) {
        return;
    }
    SourcePicture* shown = pictures_[std::size_t(currentIndex_)];
    if (shown->zoom() > 1) {
        shown->setZoom(shown->zoom(), panAtPress_ + moved);
    } else {
        // Dragging left moves towards the next picture: from index 1, -300 at width 1000 gives
        // position 1.3. The lower bound of 1 avoids a division by zero.
        setPosition(currentIndex_ - moved.x() / std::max(1, width()));
    }
}

// Ends a press in one of three ways: a click toggles the controls, a drag of a zoomed picture
// leaves the pan as it is, and a drag of an unzoomed one turns the page or slides back.
void FullScreenImageViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    if (!dragged_) {
        toggleControls();
        return;
    }
    const SourcePicture* shown = pictures_.empty() ? nullptr : pictures_[std::size_t(currentIndex_)];
    if (shown != nullptr && shown->zoom() > 1) {
        return;
    }
    const qreal dx = event->position().x() - pressAt_.x();
    const int from = currentIndex_;
    // At width 1000 a drag has to cover more than 150 pixels to turn the page.
    if (std::abs(dx) > width() * 0.15) {
        goTo(dx < 0 ? from + 1 : from - 1);
    }
    // The drag was too short, or goTo() found no further picture at that end. The pictures are
    // still displaced by the drag, so they slide back to the current one.
    if (currentIndex_ == from) {
        paging_.stop();
        paging_.setStartValue(position_);
        paging_.setEndValue(qreal(from));
        paging_.start();
    }
}

} // namespace velmora
