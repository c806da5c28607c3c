#include "core/route/back_inputs.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/route/app_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace velmora {

bool isBackInput(const QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A held key goes back once, not through every page beneath.
        const auto* key = static_cast<const QKeyEvent*>(event);
        return key->key() == Qt::Key_Escape && !key->isAutoRepeat();
    }
    if (event->type() == QEvent::MouseButtonPress) {
        return static_cast<const QMouseEvent*>(event)->button() == Qt::BackButton;
    }
    return false;
}

BackInputRelay::BackInputRelay(AppRouter& router)
    : QObject(router.rootNavigator()), router_(router), navigator_(router.rootNavigator())
{
    navigator_->installEventFilter(this);
    watchWindow();
    // Shortcuts, not key presses: a focused button takes an arrow key for moving the focus. On the
    // navigator, they work in whichever window shows it.
    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(keys, navigator_, this, [this] { back(); }, Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
    }
}

void BackInputRelay::watchWindow()
{
    QWidget* window = navigator_->window();
    if (window == window_) {
        return;
    }
    // The navigator itself keeps its filter: it tells when it moves into another window.
    if (window_ && window_ != navigator_) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    window->installEventFilter(this);
}

bool BackInputRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == navigator_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        watchWindow();
    } else if (watched == window_ && isBackInput(event)) {
        back();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void BackInputRelay::back()
{
    for (QWidget* at = QApplication::focusWidget(); at && at != window_; at = at->parentWidget()) {
        if (auto* scaffold = qobject_cast<VLayout*>(at)) {
            scaffold->back();
            return;
        }
        if (qobject_cast<PresenterOverlay*>(at)) {
            return;
        }
    }
    if (!PresenterOverlay::openOver(window_).isEmpty()) {
        return;
    }
    if (VLayout* scaffold = VLayout::scaffoldOf(router_.topPage())) {
        scaffold->back();
    } else if (router_.canPop()) {
        router_.pop();
    }
}

} // namespace velmora
