/*
 * Listens to events of a widget and of the window around it, and moves the window's filter along
 * when a reparent or a show puts the widget elsewhere.
 */
#include "core/responsive/window_size_watcher.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

WindowSizeWatcher::WindowSizeWatcher(QWidget* owner, std::function<void()> onResize)
    : QObject(owner), owner_(owner), onResize_(std::move(onResize))
{
    owner_->installEventFilter(this);
    follow();
}

void WindowSizeWatcher::follow()
{
    QWidget* window = owner_->window();
    if (window == window_) {
        return;
    }
    // When the owner was its own window its filter stays, since its ParentChange and Show events
    // are what lead here.
    if (window_ && window_ != owner_) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (window_ != owner_) {
        window_->installEventFilter(this);
    }
}

bool WindowSizeWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        const QWidget* before = window_;
        follow();
        if (before != window_) {
            onResize_();
        }
    } else if (watched == window_ && event->type() == QEvent::Resize) {
        onResize_();
    }
    // Events are only observed and go on to their widget.
    return false;
}

} // namespace velmora
