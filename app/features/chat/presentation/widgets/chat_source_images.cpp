/*
 * Runs a carousel whose pages are each half the strip wide, driven by one fractional position_:
 * page i is centred when position_ equals i. Drags, the paging_ animation and jumps all go through
 * setPosition, which places the pages and repaints the dots. currentIndex_ is kept apart as the
 * page being headed for, and setCurrent stores and announces it before the strip arrives. With an
 * empty list the constructor returns before building the strip, so methods that use it check for
 * that first. The cached wide_ follows the window's width and decides heights, gaps, arrows and
 * keys.
 */
#include "features/chat/presentation/widgets/chat_source_images.h"

#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/full_screen_image_viewer.h"
#include "features/chat/presentation/widgets/image_with_hover_effect.h"
#include "features/chat/presentation/widgets/source_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr qreal kArrowGlyph = 28;
constexpr qreal kArrowInset = 16;
// Movement up to this many pixels still counts as a press in place.
constexpr int kDragSlop = 4;
// A drag past this share of a page turns it, even when let go short of half way.
constexpr qreal kTurnShare = 0.15;

struct DotLook {
    qreal height;
    qreal pill;
    qreal gap;
};

DotLook dotLook(bool wide)
{
    return wide ? DotLook{8, 28, 6} : DotLook{6, 22, 4};
}

qreal stripGap(bool wide)
{
    return wide ? 16 : 12;
}

} // namespace

// Empty when nothing was kept under the key, which differs from a kept page 0.
std::optional<int> SourceImagesPositions::of(const QString& key) const
{
    const auto found = pages_.find(key);
    return found == pages_.end() ? std::nullopt : std::optional<int>(found->second);
}

void SourceImagesPositions::keep(const QString& key, int page)
{
    pages_[key] = page;
}

// The strip the pages slide in: a press dragged sideways pages it, a press let go in place opens
// the picture under it.
class ChatSourceImages::Strip final : public QWidget {
public:
    explicit Strip(ChatSourceImages* owner) : QWidget(owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pages' shadows, under the pages.
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ImageWithHoverEffect* page : owner_->pages_) {
            if (page->isVisible()) {
                paintSoftShadow(painter, QRectF(page->geometry()), owner_->options_.borderRadius,
                                withOpacity(theme.colors.shadow, owner_->wide_ ? 0.18 : 0.1), owner_->wide_ ? 8 : 4,
                                {0, 2});
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        // Stops a page turn in progress so the drag takes over from where the strip stands.
        owner_->paging_.stop();
        pressX_ = event->position().x();
        startPosition_ = owner_->position_;
        startIndex_ = owner_->currentIndex_;
        dragging_ = false;
        pressed_ = true;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!pressed_) {
            return;
        }
        const qreal dx = event->position().x() - pressX_;
        if (!dragging_ && std::abs(dx) > kDragSlop) {
            dragging_ = true;
        }
        if (dragging_) {
            const qreal last = owner_->count() - 1;
            // Dragging left raises the position. With a strip of 600 a page is 300, so 90 to the
            // left moves 1 to 1.3. The strip gives by at most 0.3 of a page past either end.
            owner_->setPosition(std::clamp(startPosition_ - dx / owner_->pageWidth(), -0.3, last + 0.3));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!pressed_) {
            return;
        }
        pressed_ = false;
        const qreal dx = event->position().x() - pressX_;
        if (dragging_) {
            // Rounds to the nearest page first. A short but clear drag then still turns one page:
            // 1.3 rounds back to 1, but 90 is more than 0.15 * 300 = 45, so the target becomes 2.
            // A drag of 30 slides back to 1. Targets past the ends are clamped by animateToPage.
            int target = int(std::lround(owner_->position_));
            if (target == startIndex_ && std::abs(dx) > kTurnShare * owner_->pageWidth()) {
                target += dx < 0 ? 1 : -1;
            }
            owner_->animateToPage(target);
            return;
        }
        // No drag took place: the page under the pointer opens, and a press in the gap between
        // pages does nothing.
        for (int i = 0; i < int(owner_->pages_.size()); ++i) {
            if (owner_->pages_[std::size_t(i)]->geometry().contains(event->position().toPoint())) {
                owner_->openFullScreenImage(i);
                return;
            }
        }
    }

private:
    ChatSourceImages* owner_;
    qreal pressX_ = 0;
    qreal startPosition_ = 0;
    int startIndex_ = 0;
    bool dragging_ = false;
    bool pressed_ = false;
};

// One dot per picture: the current one a pill in the primary colour, the others small circles;
// the pill moves and grows with the strip. A press on a dot pages to it.
class ChatSourceImages::Dots final : public QWidget {
public:
    explicit Dots(ChatSourceImages* owner) : QWidget(owner), owner_(owner)
    {
        setCursor(Qt::PointingHandCursor);
        AccessibleTraits::of(this).setRole(QAccessible::PageTabList);
    }

    QRectF dot(int index) const
    {
        const DotLook look = dotLook(owner_->wide_);
        const int count = owner_->count();
        // The row keeps this width while the pill moves between two dots, because their shares add
        // up to 1. Three wide dots take 2 * (8 + 6) + 28 = 56.
        const qreal total = (count - 1) * (look.height + look.gap) + look.pill;
        qreal x = (width() - total) / 2;
        for (int i = 0; i < count; ++i) {
            // A dot's share of the pill falls from 1 to 0 within one page of distance. At position
            // 0.25 the wide dots 0 and 1 are 8 + 20 * 0.75 = 23 and 8 + 20 * 0.25 = 13 wide. Each
            // x depends on the widths before it, so the loop walks from the left.
            const qreal share = std::max(0.0, 1 - std::abs(i - owner_->position_));
            const qreal w = look.height + (look.pill - look.height) * share;
            if (i == index) {
                return {x, (height() - look.height) / 2, w, look.height};
            }
            x += w + look.gap;
        }
        return {};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor rest = withOpacity(theme.colors.outline, 0.35);
        for (int i = 0; i < owner_->count(); ++i) {
            // The same share as in dot(), so colour and width change together.
            const qreal share = std::clamp(1 - std::abs(i - owner_->position_), 0.0, 1.0);
            QColor colour = theme.colors.primary;
            colour.setRedF(rest.redF() + (colour.redF() - rest.redF()) * share);
            colour.setGreenF(rest.greenF() + (colour.greenF() - rest.greenF()) * share);
            colour.setBlueF(rest.blueF() + (colour.blueF() - rest.blueF()) * share);
            colour.setAlphaF(rest.alphaF() + (1 - rest.alphaF()) * share);
            painter.setBrush(colour);
            const QRectF shape = dot(i);
            painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        for (int i = 0; i < owner_->count(); ++i) {
            // The target is larger than the dot. In the narrow look the 2 on each side just fill
            // the gap of 4, so neighbouring targets meet without overlapping.
            if (dot(i).adjusted(-2, -4, 2, 4).contains(event->position())) {
                owner_->animateToPage(i);
                return;
            }
        }
    }

private:
    ChatSourceImages* owner_;
};

ChatSourceImages::ChatSourceImages(QStringList imageUrls, ChatSourceImagesOptions options, QWidget* parent)
    : QWidget(parent), imageUrls_(std::move(imageUrls)), options_(std::move(options))
{
    if (imageUrls_.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMaximumWidth(qCeil(options_.maxWidth));
    setFocusPolicy(Qt::StrongFocus);
    AccessibleTraits::of(this).setRole(QAccessible::List);

    strip_ = new Strip(this);
    for (int i = 0; i < count(); ++i) {
        auto* picture = new SourcePicture(imageUrls_[i], options_.images, SourcePicture::Look::carousel,
                                          options_.borderRadius);
        auto* page = new ImageWithHoverEffect(picture, options_.borderRadius, strip_);
        page->setCursor(Qt::PointingHandCursor);
        AccessibleTraits& traits = AccessibleTraits::of(page);
        traits.setRole(QAccessible::ListItem);
        // Gives assistive tools the same action as a press with the mouse.
        traits.press = [this, i] { openFullScreenImage(i); };
        pictures_.push_back(picture);
        pages_.push_back(page);
    }
    const auto arrow = [this](const QString& glyph, int step) {
        // The button sits in a round disk, and the disk is what gets shown, moved and raised;
        // other methods reach it through the button's parentWidget().
        auto* disk = new VSurface({.fill = ThemeColor(&ComponentColors::mediaBackground).withOpacity(0.6), .radius = 99}, strip_);
        auto* button = new VIconButton(glyph, kArrowGlyph, ThemeColor(&ComponentColors::mediaForeground), QString(), disk, 6);
        disk->setFixedSize(button->sizeHint());
        button->setGeometry(disk->rect());
        // Steps from currentIndex_, the page being headed for, so a second click during a turn
        // goes one page further.
        connect(button, &QAbstractButton::clicked, this, [this, step] { animateToPage(currentIndex_ + step); });
        disk->hide();
        return button;
    };
    previous_ = arrow(QStringLiteral("chevron_left"), -1);
    next_ = arrow(QStringLiteral("chevron_right"), 1);
    if (count() >= 2) {
        dots_ = new Dots(this);
    }

    paging_.setDuration(kPageMs);
    connect(&paging_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPosition(value.toReal()); });

    // The callback touches the arrows, the dots and the pages, so it is set up after they exist.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        setAccessibleName(texts.chat().chatImageCarousel());
        if (dots_) {
            dots_->setAccessibleName(texts.chat().chatImageCarousel());
        }
        previous_->setAccessibleName(texts.chat().chatImagePrevious());
        next_->setAccessibleName(texts.chat().chatImageNext());
        for (int i = 0; i < count(); ++i) {
            pages_[std::size_t(i)]->setAccessibleName(texts.chat().chatImageOpen(i + 1, count()));
        }
    });

    const std::optional<int> kept = options_.positions ? options_.positions->of(options_.positionKey) : std::nullopt;
    if (kept) {
        // jumpToPage clamps, so a page kept from a longer list lands on the last picture.
        jumpToPage(*kept);
    } else if (count() >= 2) {
        jumpToPage(1); // the first picture peeks in at the left
    }
}

qreal ChatSourceImages::stripHeightFor(qreal requested, bool wide)
{
    // A request of 400 gives 320 when wide and 250 when narrow; 100 gives 200 and 150.
    return wide ? std::clamp(requested, 200.0, 320.0) : std::clamp(requested, 150.0, 250.0);
}

bool ChatSourceImages::isWide() const
{
    // Measures the whole window, not the carousel, whose own width is capped by maxWidth.
    return window()->width() > kWideAbove;
}

qreal ChatSourceImages::stripHeight() const
{
    return stripHeightFor(options_.height, wide_);
}

bool ChatSourceImages::arrowsShown() const
{
    return next_ != nullptr && next_->parentWidget()->isVisible();
}

SourcePicture* ChatSourceImages::picture(int index) const
{
    return pictures_.at(std::size_t(index));
}

ImageWithHoverEffect* ChatSourceImages::page(int index) const
{
    return pages_.at(std::size_t(index));
}

QWidget* ChatSourceImages::dots() const
{
    return dots_;
}

QRect ChatSourceImages::dotRect(int index) const
{
    // Shifts the dot from the row's coordinates into the carousel's; the rectangle is empty when
    // there is no row.
    return dots_ ? dots_->dot(index).translated(dots_->pos()).toAlignedRect() : QRect();
}

int ChatSourceImages::heightForWidth(int) const
{
    if (imageUrls_.isEmpty()) {
        return 0;
    }
    // The given width plays no part; the height follows wide_. A wide strip of 240 with dots and
    // no margins needs 240 + 16 + 8 = 264. A single picture has no dots and no gap for them.
    const qreal dots = count() >= 2 ? stripGap(wide_) + dotLook(wide_).height : 0;
    return qCeil(options_.margin.top() + stripHeight() + dots + options_.margin.bottom());
}

QSize ChatSourceImages::sizeHint() const
{
    if (imageUrls_.isEmpty()) {
        return {0, 0};
    }
    const int width = qCeil(options_.maxWidth);
    return {width, heightForWidth(width)};
}

qreal ChatSourceImages::pageWidth() const
{
    // At least half a pixel, since dragging divides by it. At half the strip's width, the centred
    // page leaves room for half of each neighbour.
    return std::max(1, strip_->width()) * 0.5;
}

// Moves the strip only: currentIndex_ stays as it is, so a drag changes the current page only when
// it is let go.
void ChatSourceImages::setPosition(qreal position)
{
    position_ = position;
    layoutStrip();
    if (dots_) {
        dots_->update();
    }
}

void ChatSourceImages::setCurrent(int index)
{
    if (options_.positions) {
        // Kept before the comparison below, so the page is stored even when the index does not
        // change.
        options_.positions->keep(options_.positionKey, index);
    }
    if (index == currentIndex_) {
        return;
    }
    // Updated before the signal, so a slot that reads the index sees the new one.
    currentIndex_ = index;
    emit currentIndexChanged(index);
}

void ChatSourceImages::jumpToPage(int index)
{
    if (imageUrls_.isEmpty()) {
        return;
    }
    // A running turn would otherwise overwrite the position on its next tick.
    paging_.stop();
    const int target = std::clamp(index, 0, count() - 1);
    setCurrent(target);
    setPosition(target);
}

void ChatSourceImages::animateToPage(int index, QEasingCurve curve)
{
    if (imageUrls_.isEmpty()) {
        return;
    }
    const int target = std::clamp(index, 0, count() - 1);
    // The index changes at the start of the turn, not at its end, so listeners and further steps
    // already work from the target.
    setCurrent(target);
    if (position_ == target) {
        return; // at the first or last page the strip simply stays
    }
    paging_.stop();
    paging_.setEasingCurve(curve);
    // Starts from the strip's present place, so an interrupted turn carries on without a jump.
    paging_.setStartValue(position_);
    // Converted because both ends must have the same type for QVariantAnimation to interpolate
    // between them.
    paging_.setEndValue(qreal(target));
    ++pageAnimations_;
    paging_.start();
}

void ChatSourceImages::openFullScreenImage(int index)
{
    auto* viewer = new FullScreenImageViewer(imageUrls_, index, options_.images);
    QCoro::connect(vFullScreenModal(this, viewer), this, [this](std::any result) {
        // The pointer form of any_cast gives null, not an exception, when the viewer's result
        // holds no int; the strip then stays where it is.
        const int* shown = std::any_cast<int>(&result);
        if (shown == nullptr || *shown == currentIndex_) {
            return;
        }
        animateToPage(*shown);
    });
}

void ChatSourceImages::layoutStrip()
{
    if (!strip_) {
        return;
    }
    const qreal stripWidth = strip_->width();
    const qreal pageW = pageWidth();
    // Applied on both sides of a page, so neighbours stand two insets apart: a spacing of 8 leaves
    // 16 when wide and 8 when narrow.
    const qreal inset = wide_ ? options_.spacing : options_.spacing / 2;
    for (int i = 0; i < count(); ++i) {
        // With a strip of 600 and position 1, page 1 starts at 300 - 150 = 150 and page 0 at -150,
        // each plus the inset.
        const qreal left = stripWidth / 2 - pageW / 2 + (i - position_) * pageW + inset;
        const QRectF box(left, 0, pageW - 2 * inset, strip_->height());
        ImageWithHoverEffect* page = pages_[std::size_t(i)];
        page->setGeometry(box.toRect());
        // Pages wholly outside the strip are hidden, and the strip's shadow painting skips them by
        // the same flag.
        page->setVisible(box.right() > 0 && box.left() < stripWidth);
    }
    // The strip paints the pages' shadows itself, so it must repaint when they move.
    strip_->update();
}

void ChatSourceImages::showArrows()
{
    const bool shown = hovering_ && wide_ && count() >= 2;
    for (VIconButton* button : {previous_, next_}) {
        button->parentWidget()->setVisible(shown);
    }
}

void ChatSourceImages::resizeEvent(QResizeEvent*)
{
    if (imageUrls_.isEmpty()) {
        return;
    }
    const bool wide = isWide();
    if (wide != wide_) {
        // Must change before the geometry below, which reads it through stripHeight and the dot
        // sizes. updateGeometry tells the parent layout that the wanted height is different. This
        // method is also called with a null event, so it must not read its parameter.
        wide_ = wide;
        updateGeometry();
        showArrows();
    }
    const QRect inner = rect().marginsRemoved(QMargins(options_.margin.left(), options_.margin.top(),
                                                       options_.margin.right(), 0));
    strip_->setGeometry(inner.left(), inner.top(), inner.width(), qRound(stripHeight()));
    if (dots_) {
        // QRect::bottom() is the last row inside the strip, hence the 1 added.
        const int top = strip_->geometry().bottom() + 1 + qRound(stripGap(wide_));
        // The 8 extra leaves 4 above and below the centred dots, the room their enlarged press
        // targets need.
        dots_->setGeometry(inner.left(), top, inner.width(), qCeil(dotLook(wide_).height) + 8);
    }
    const QWidget* disk = previous_->parentWidget();
    const int middle = (strip_->height() - disk->height()) / 2;
    previous_->parentWidget()->move(qRound(kArrowInset), middle);
    next_->parentWidget()->move(strip_->width() - disk->width() - qRound(kArrowInset), middle);
    for (VIconButton* button : {previous_, next_}) {
        // The disks share the strip with the pages and must stay on top of them.
        button->parentWidget()->raise();
    }
    layoutStrip();
}

void ChatSourceImages::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The look may have been chosen before the carousel sat in its final window, so the width is
    // checked again when it appears.
    if (!imageUrls_.isEmpty() && isWide() != wide_) {
        resizeEvent(nullptr);
    }
    if (window() != nullptr) {
        window()->removeEventFilter(this);
        window()->installEventFilter(this); // a window resized past 900 changes the carousel's look
    }
}

bool ChatSourceImages::eventFilter(QObject* watched, QEvent* event)
{
    // A window can cross the threshold while the carousel, capped at its maximum width, keeps its
    // size and gets no resize event of its own; the layout is then run by hand.
    if (watched == window() && event->type() == QEvent::Resize && !imageUrls_.isEmpty() && isWide() != wide_) {
        resizeEvent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void ChatSourceImages::paintEvent(QPaintEvent*)
{
    if (hasFocus() && keyboardFocus_.visible() && strip_) {
        // The focus ring around the strip, so the arrow keys' target shows.
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.components.focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(strip_->geometry()).adjusted(1, 1, -1, -1), options_.borderRadius,
                                options_.borderRadius);
    }
}

void ChatSourceImages::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys page only in the wide look; otherwise they pass on to the parent.
    if (!wide_ || imageUrls_.isEmpty()) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Left) {
        animateToPage(currentIndex_ - 1, QEasingCurve::OutCubic);
        // Accepted at the first and last page too, where the clamped target leaves the strip
        // still.
        event->accept();
    } else if (event->key() == Qt::Key_Right) {
        animateToPage(currentIndex_ + 1, QEasingCurve::OutCubic);
        event->accept();
    } else {
        event->ignore(); // the composer's keys go on to it
    }
}

void ChatSourceImages::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hovering_ = true;
    showArrows();
}

void ChatSourceImages::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hovering_ = false;
    showArrows();
}

} // namespace velmora
