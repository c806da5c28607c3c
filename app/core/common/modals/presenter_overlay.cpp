/*
 * Lays a child widget over a whole window, with a painted barrier and one panel in it, and reports
 * how the panel was closed. The appearance animation, drags, window resizes and layout changes all
 * lead to placePanel(), which works out the geometry afresh from the animation's value and the
 * drag offset. Closing stores the result, hides the overlay, gives the focus back, announces it
 * and queues the deletion before it completes the waiting tasks. The completion and the result are
 * held in shared pointers, since a waiting task may outlive the overlay.
 */
#include "core/common/modals/presenter_overlay.h"

#include "core/common/modals/presenter_panel.h"
#include "core/common/widgets/accessibility.h"
#include "core/theme/tokens.h"
#include "core/utils/completion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace velmora {

namespace {

// Also the time a sheet takes to settle back after a short drag.
constexpr int kAppearMs = 200;

} // namespace

// Any widget in the window will do as context. The overlay becomes a child of that window, and so
// goes with it if the window is destroyed first.
PresenterOverlay* PresenterOverlay::open(QWidget* context, QWidget* panel, OverlayOptions options)
{
    return new PresenterOverlay(context->window(), panel, options);
}

// The focused widget is noted in the initialiser list, before the body moves the focus into the
// panel; close() returns the focus to it.
PresenterOverlay::PresenterOverlay(QWidget* window, QWidget* panel, OverlayOptions options)
    : QWidget(window),
      panel_(panel),
      options_(options),
      focusBefore_(QApplication::focusWidget()),
      done_(std::make_shared<Completion>()),
      result_(std::make_shared<std::any>()),
      appear_(new QVariantAnimation(this)),
      settleBack_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("presenter"));
    // This acts on QWidget's own close(), which the close() of this class hides by name; the
    // latter deletes through deleteLater().
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // A reader meets a dialog titled by its panel: the panel's own name, else its first text.
    AccessibleTraits& traits = AccessibleTraits::of(this);
    traits.setRole(QAccessible::Dialog);
    traits.name = [this] { return title(); };
    panel_->setParent(this);
    // The overlay isn't in a layout of the window, so it watches for resizes to keep covering it.
    window->installEventFilter(this);
    // A panel whose content changes (a dialog that turns into another variant) is placed again.
    panel_->installEventFilter(this);
    setGeometry(window->rect());
    appear_->setStartValue(0.0);
    appear_->setEndValue(1.0);
    appear_->setDuration(kAppearMs);
    appear_->setEasingCurve(QEasingCurve::OutCubic);
    connect(appear_, &QVariantAnimation::valueChanged, this, [this] {
        placePanel();
        update();
    });
    settleBack_->setDuration(kAppearMs);
    settleBack_->setEasingCurve(QEasingCurve::OutCubic);
    connect(settleBack_, &QVariantAnimation::valueChanged, this, [this](const QVariant& offset) {
        dragOffset_ = offset.toInt();
        placePanel();
    });
    // Placed before it is shown, so that a sliding panel starts beyond its edge and not at a
    // default position.
    placePanel();
    raise();
    show();
    panel_->show();
    // The keyboard moves into the panel: its first control, else the overlay itself (for Escape).
    // Moved by code, so the control shows its ring only when the sheet was opened from the keyboard.
    setFocus(Qt::OtherFocusReason);
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // overlay and skips widgets that aren't inside it.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // In a window not yet shown the animation is skipped: moving its time to the end puts the
    // panel in its final place at once.
    if (isVisible()) {
        appear_->start();
    } else {
        appear_->setCurrentTime(kAppearMs);
    }
}

PresenterOverlay::~PresenterOverlay()
{
    // An overlay destroyed without close(), for instance along with its window, still releases its
    // waiters, who then get an empty result.
    done_->complete();
}

void PresenterOverlay::close(std::any result)
{
    // Once the overlay is done, a further call can't replace the first result.
    if (done_->isDone()) {
        return;
    }
    *result_ = std::move(result);
    // The overlay lives on until the event loop deletes it, and needn't follow the window's size
    // meanwhile.
    parentWidget()->removeEventFilter(this);
    hide();
    // A QPointer, so it is null if the earlier widget was deleted while the panel was open.
    if (focusBefore_) {
        focusBefore_->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        // Nothing had the focus before: a closed panel keeps none either, or the window's keys would
        // still go to it until it is deleted.
        focused->clearFocus();
    }
    emit closed();
    // Taken as a local share so that completing doesn't depend on the overlay still being there.
    // The deletion is only queued, which lets a button inside the panel finish the click that
    // called close().
    const std::shared_ptr<Completion> done = done_;
    deleteLater();
    done->complete();
}

void PresenterOverlay::settle()
{
    appear_->setCurrentTime(appear_->duration());
    appear_->stop();
    // Placed explicitly, because an animation already at its end reports no change of value.
    placePanel();
    update();
}

QCoro::Task<std::any> PresenterOverlay::result()
{
    // The shares are copied into the coroutine before it waits, as `this` may be gone when it
    // resumes. The value is copied out, not moved, so several waiters can each receive it.
    const std::shared_ptr<Completion> done = done_;
    const std::shared_ptr<std::any> result = result_;
    co_await done->wait();
    co_return *result;
}

PresenterOverlay* PresenterOverlay::of(const QWidget* widget)
{
    // Starts at the widget itself, so an overlay passed in is returned as it is. The first match
    // going up is the innermost overlay.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* overlay = qobject_cast<PresenterOverlay*>(const_cast<QWidget*>(at))) {
            return overlay;
        }
    }
    return nullptr;
}

QList<PresenterOverlay*> PresenterOverlay::openOver(const QWidget* context)
{
    QList<PresenterOverlay*> open;
    // Overlays are direct children of their window, which makes a deeper search needless. Those
    // already closed but not yet deleted are filtered out below.
    for (PresenterOverlay* overlay : context->window()->findChildren<PresenterOverlay*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (overlay->isVisible() && !overlay->done_->isDone()) {
            open << overlay;
        }
    }
    return open;
}

bool PresenterOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The resize and layout events are passed on after use, whereas an event taken by a drag stops
    // here and doesn't reach the panel.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    } else if (watched == panel_ && event->type() == QEvent::LayoutRequest) {
        placePanel();
    } else if (watched == panel_ && followDrag(event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PresenterOverlay::placePanel()
{
    // Runs from 0 (hidden) to 1 (in place). It moves the bottom, end and full panels; centred and
    // anchored ones stand in place from the start while the barrier fades in.
    const qreal shown = appear_->currentValue().isValid() ? appear_->currentValue().toReal() : 0.0;
    const QRect area = rect();
    switch (options_.placement) {
    case PanelPlacement::centre: {
        const QSize hint = panel_->sizeHint().boundedTo(panel_->maximumSize()).expandedTo(panel_->minimumSize());
        const int width = std::min(hint.width(), area.width());
        // A panel with a maximum of 500 x 630 that wants 900 in height, in a window of 1000 x 700,
        // gets 630. The window's centre is (499, 349), so it lands at (249, 34).
        const int height = std::min(panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : hint.height(),
                                    std::min(area.height(), panel_->maximumHeight()));
        panel_->setGeometry(QRect(QPoint(0, 0), QSize(width, height)).translated(area.center() - QPoint(width / 2, height / 2)));
        break;
    }
    case PanelPlacement::bottom: {
        const int width = std::min(area.width(), panel_->maximumWidth());
        const int natural = panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
        const int height = std::min(std::max(natural, panel_->minimumHeight()), area.height());
        // It rises from the bottom edge as it appears, and goes down as far as it is dragged.
        const int top = area.bottom() + 1 - int(height * shown) + dragOffset_;
        // QRect::bottom() is one less than the height, hence the added 1. In a window 800 high, a
        // sheet of 400 stands at 600 when half shown, at 400 when in place and at 500 when then
        // dragged down by 100.
        panel_->setGeometry((area.width() - width) / 2, top, width, height);
        break;
    }
    case PanelPlacement::end: {
        const int width = std::min(panel_->sizeHint().expandedTo(panel_->minimumSize()).width(), area.width());
        // Slides in from the right: 300 wide in a window of 1000, its left edge goes from 1000
        // through 850 to 700.
        panel_->setGeometry(area.right() + 1 - int(width * shown), 0, width, area.height());
        break;
    }
    case PanelPlacement::full: {
        const int top = int(area.height() * (1 - shown));
        panel_->setGeometry(0, top, area.width(), area.height());
        break;
    }
    case PanelPlacement::anchored: {
        const QSize hint = panel_->sizeHint().boundedTo(panel_->maximumSize()).expandedTo(panel_->minimumSize());
        // A margin keeps it off the window's edges, as the page's own content is.
        const int margin = int(tokens::spaceSm);
        const QSize size = hint.boundedTo(area.size().shrunkBy(QMargins(margin, margin, margin, margin)));
        const QRect& anchor = options_.anchor;
        const int gap = int(tokens::spaceXs);
        // Above its opener as a composer's popups are, below it when there is no room above.
        const int above = anchor.top() - gap - size.height();
        // Say the margin is 8, the gap 4, the window 600 high and the popup 100. An opener from 50
        // to 70 leaves -54 above, so the popup goes below at 74. If there is too little room below
        // as well, it is held at 492 and may cover its opener.
        const int top = above >= margin ? above
                                        : std::max(margin, std::min(anchor.bottom() + 1 + gap, area.height() - margin - size.height()));
        // The inner maximum keeps the upper bound from falling below the lower one in a very
        // narrow window, as std::clamp requires.
        const int left = std::clamp(anchor.left(), margin, std::max(margin, area.width() - margin - size.width()));
        panel_->setGeometry(left, top, size.width(), size.height());
        break;
    }
    }
}

bool PresenterOverlay::followDrag(QEvent* event)
{
    if (!options_.dragToClose || options_.placement != PanelPlacement::bottom || done_->isDone()) {
        return false;
    }
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse) {
        return false;
    }
    // Measured against the overlay, which stays still; positions within the panel would shift as
    // the panel itself moves.
    const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        settleBack_->stop();
        // Counts in the current offset, so a sheet caught while settling back doesn't jump:
        // pressed at 500 with an offset of 30, the origin is 470, and moving to 520 gives 50.
        dragFrom_ = at - QPoint(0, dragOffset_);
        return true;
    case QEvent::MouseMove:
        if (!dragFrom_) {
            return false;
        }
        // Never negative, so a sheet can't be pulled above its place.
        dragOffset_ = std::max(0, at.y() - dragFrom_->y());
        placePanel();
        return true;
    case QEvent::MouseButtonRelease:
        if (!dragFrom_ || mouse->button() != Qt::LeftButton) {
            return false;
        }
        dragFrom_.reset();
        // A sheet 400 high settles back at an offset of 200 and closes at 201.
        if (dragOffset_ > panel_->height() / 2) {
            close();
        } else {
            settleBack_->setStartValue(dragOffset_);
            settleBack_->setEndValue(0);
            settleBack_->start();
        }
        return true;
    default:
        return false;
    }
}

void PresenterOverlay::paintEvent(QPaintEvent*)
{
    const qreal shown = appear_->currentValue().isValid() ? appear_->currentValue().toReal() : 1.0;
    QColor barrier = options_.barrier;
    // The barrier fades in with the panel: the default alpha of about 0.54 is 0.27 at half way.
    barrier.setAlphaF(barrier.alphaF() * shown);
    QPainter(this).fillRect(rect(), barrier);
}

void PresenterOverlay::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing up to the window beneath, whether or not it closes
    // the panel.
    event->accept();
    // A press that the panel leaves unhandled also arrives here, so its position is checked before
    // it counts as one on the barrier.
    if (options_.barrierDismissible && !panel_->geometry().contains(event->position().toPoint())) {
        close();
    }
}

QString PresenterOverlay::title() const
{
    if (!panel_->accessibleName().isEmpty()) {
        return panel_->accessibleName();
    }
    // A framed panel is titled by what it frames.
    if (const auto* framed = qobject_cast<const PresenterPanel*>(panel_); framed && !framed->content()->accessibleName().isEmpty()) {
        return framed->content()->accessibleName();
    }
    // Visibility is asked relative to the panel, so a title is found even before the window is
    // shown, and hidden labels are passed over.
    for (const QLabel* label : panel_->findChildren<QLabel*>()) {
        if (label->isVisibleTo(panel_) && !label->text().isEmpty()) {
            return label->text();
        }
    }
    return {};
}

bool PresenterOverlay::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go round the panel's controls while it is open, never to the page beneath.
    QList<QWidget*> stops;
    // Widgets with a focus proxy are left out: the focus would land on the proxy, and the search
    // for the focused stop below wouldn't find them.
    for (QWidget* at = nextInFocusChain(); at && at != this; at = at->nextInFocusChain()) {
        if (isAncestorOf(at) && at->isVisibleTo(this) && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)
            && !at->focusProxy()) {
            stops << at;
        }
    }
    // With nothing to stop at, the overlay holds the focus itself and Escape still reaches it.
    if (stops.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    const int at = int(stops.indexOf(QApplication::focusWidget()));
    const int count = int(stops.size());
    // With the focus on no stop, Tab goes to the first and Shift+Tab to the last. Adding count - 1
    // steps back without going negative: from 0 of 3, (0 + 2) % 3 is 2.
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PresenterOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (options_.escapeDismissible) {
            close();
        }
        // Accepted even when Escape may not close the panel, so the key doesn't travel on to the
        // window beneath.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velmora
