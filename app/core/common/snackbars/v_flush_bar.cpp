/*
 * Shows toasts over a window and moves them as others come and go. vFlushbar and
 * OverlayToastPresenter both find the window's ToastStack and call show, which adds an entry,
 * starts its slide and sets its timer. The timer and a swipe both end in leave, which plays the
 * slide backward and then drops the entry. place works out every toast's position afresh from the
 * entries and how far each has slid, so it runs on each animation step, each removal and each
 * window resize.
 */
#include "core/common/snackbars/v_flush_bar.h"

#include "core/common/snackbars/flushbar_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kFloatingMargin = 16;
constexpr int kFloatingMaxWidth = 560;
constexpr int kSwipeDistance = 24;

// Sends its toast away when it is dragged up or down far enough.
class SwipeWatcher : public QObject {
public:
    SwipeWatcher(QWidget* toast, std::function<void()> dismiss) : QObject(toast), dismiss_(std::move(dismiss))
    {
        toast->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // Global coordinates keep the measured distance right while the toast itself is moving
            // under the pointer.
            start_ = static_cast<QMouseEvent*>(event)->globalPosition().y();
            return true;
        }
        if (event->type() == QEvent::MouseMove && start_) {
            // Either direction counts: after a press at y 100, reaching 76 or 124 dismisses. The
            // start is cleared first, so one press dismisses at most once.
            if (std::abs(static_cast<QMouseEvent*>(event)->globalPosition().y() - *start_) >= kSwipeDistance) {
                start_.reset();
                dismiss_();
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            start_.reset();
            return true;
        }
        return false;
    }

private:
    std::function<void()> dismiss_;
    std::optional<qreal> start_;
};

} // namespace

ToastStack* ToastStack::of(QWidget* context)
{
    QWidget* window = context->window();
    if (auto* stack = window->findChild<ToastStack*>(QString(), Qt::FindDirectChildrenOnly)) {
        return stack;
    }
    return new ToastStack(window);
}

ToastStack::ToastStack(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

// Toasts that are still sliding out are included; they drop out once their entry is removed.
std::vector<FlushbarView*> ToastStack::shown() const
{
    std::vector<FlushbarView*> views;
    for (const Entry& entry : entries_) {
        if (entry.view) {
            views.push_back(entry.view);
        }
    }
    return views;
}

FlushbarView* ToastStack::show(const Toast& toast)
{
    auto* view = new FlushbarView(toast, window_);
    view->setObjectName(QStringLiteral("toast"));
    // The animation is a child of the view, so an entry's motion pointer is valid only while its
    // view lives.
    auto* motion = new QVariantAnimation(view);
    motion->setStartValue(0.0);
    motion->setEndValue(1.0);
    motion->setDuration(int(slide_.count()));
    motion->setEasingCurve(QEasingCurve::OutCirc);
    connect(motion, &QVariantAnimation::valueChanged, this, [this] { place(); });
    entries_.push_back({view, toast, motion});
    new SwipeWatcher(view, [this, view] { leave(view); });
    view->show();
    view->raise();
    place();
    motion->start();
    // The time counts from show, so it includes the slide in. With the view as context, the timer
    // does nothing once the view is destroyed.
    QTimer::singleShot(toast.duration, view, [this, view] { leave(view); });
    return view;
}

void ToastStack::leave(FlushbarView* view)
{
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [view](const Entry& e) { return e.view == view; });
    // A swipe and the timer can both ask for the same toast; the second request finds it leaving
    // or already gone.
    if (entry == entries_.end() || entry->leaving) {
        return;
    }
    entry->leaving = true;
    QVariantAnimation* motion = entry->motion;
    const auto remove = [this, view] {
        std::erase_if(entries_, [view](const Entry& e) { return e.view == view; });
        view->deleteLater();
        place();
    };
    motion->stop();
    // Without a slide to play back, the toast is removed directly.
    if (motion->duration() == 0 || motion->currentTime() == 0) {
        remove();
        return;
    }
    // Out the way it came in, from where it is now.
    motion->setDirection(QAbstractAnimation::Backward);
    connect(motion, &QVariantAnimation::finished, this, remove);
    motion->start();
}

void ToastStack::place()
{
    // Entries of destroyed views go first, because the loop uses each view and its motion
    // unchecked.
    std::erase_if(entries_, [](const Entry& e) { return e.view.isNull(); });
    int top = 0;
    int bottom = window_->height();
    for (const Entry& entry : entries_) {
        FlushbarView* view = entry.view;
        const bool floating = entry.toast.style == FlushbarStyle::floating;
        // A floating toast is 468 wide in a 500 wide window, and 560 in a 1000 wide one, where x
        // becomes 220.
        const int width = floating ? std::min(window_->width() - 2 * kFloatingMargin, kFloatingMaxWidth) : window_->width();
        const int height = view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
        const int margin = floating ? kFloatingMargin : 0;
        const qreal shown = entry.motion->currentValue().isValid() ? entry.motion->currentValue().toReal() : 0.0;
        // A floating toast 48 high and half shown travels 32, so as the first at the top it sits
        // at y -16. The edge then moves down by 32, exactly where this toast ends, so the next one
        // follows it smoothly.
        const int travel = int((height + margin) * (1 - shown));
        const int x = (window_->width() - width) / 2;
        if (entry.toast.position == FlushbarPosition::top) {
            view->setGeometry(x, top + margin - travel, width, height);
            top += int((height + margin) * shown);
        } else {
            view->setGeometry(x, bottom - margin - height + travel, width, height);
            bottom -= int((height + margin) * shown);
        }
        view->raise();
    }
}

bool ToastStack::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        place();
    }
    return QObject::eventFilter(watched, event);
}

FlushbarView* vFlushbar(QWidget* context, const QString& message, FlushbarOptions options)
{
    return ToastStack::of(context)->show(
        Toast{message, options.type, options.flushbarPosition, options.flushbarStyle, options.duration});
}

void OverlayToastPresenter::showToast(QWidget* context, const Toast& toast)
{
    QWidget* window = context ? context->window() : QApplication::activeWindow();
    if (!window) {
        LoggingToastPresenter().showToast(context, toast);
        return;
    }
    ToastStack::of(window)->show(toast);
}

} // namespace velmora
