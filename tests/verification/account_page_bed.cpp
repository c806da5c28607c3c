/*
 * Puts the account pages in a real window and gives the tests a view of what lies over them. The
 * constructor registers the toast presenter, show() or showPage() must then succeed, and only
 * after that can toasts() and presented() be asked.
 */
#include "account_page_bed.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_label.h"

namespace velmora::test {

AccountPageBed::AccountPageBed(QSize size, const QString& language, Brightness brightness)
    : window(brightness, language, size)
{
    sl().registerSingleton<ToastPresenter>(std::make_shared<OverlayToastPresenter>());
}

bool AccountPageBed::show()
{
    return showPage(router().rootNavigator());
}

bool AccountPageBed::showPage(QWidget* page)
{
    window.column->setContentsMargins(0, 0, 0, 0);
    window.column->addWidget(page, 1);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return false;
    }
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    // Keyboard focus needs an active window, so being exposed is not enough for tests that type.
    if (!QTest::qWaitForWindowActive(&window)) {
        return false;
    }
    // Without the slide a toast is in its place at once, and tests need not wait for it.
    ToastStack::of(&window)->setSlideDuration(std::chrono::milliseconds(0));
    return true;
}

std::vector<FlushbarView*> AccountPageBed::toasts()
{
    return ToastStack::of(&window)->shown();
}

QStringList AccountPageBed::toastMessages()
{
    QStringList messages;
    for (FlushbarView* toast : toasts()) {
        messages << toast->messageLabel()->text();
    }
    return messages;
}

QWidget* AccountPageBed::presented(const QString& objectName)
{
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    // Goes from the last overlay to the first, so the topmost match wins when two share an object
    // name.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        (*it)->settle();
        if (auto* content = (*it)->findChild<QWidget*>(objectName)) {
            return content;
        }
    }
    return nullptr;
}

} // namespace velmora::test
