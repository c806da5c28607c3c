#include "account_page_bed.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_label.h"
#include "core/route/navigator.h"
#include "dependency_injection/init_dependencies.h"

#include "async.h"

#include <QDir>

namespace velmora::test {

AccountPageBed::AccountPageBed(QSize size, const QString& language, Brightness brightness)
    : gate(std::make_shared<AuthAccountGate>(auth.bloc)), window(brightness, language, size)
{
    locator.registerSingleton<AuthBloc>(auth.bloc);
    sl().registerSingleton<ToastPresenter>(std::make_shared<OverlayToastPresenter>());
    provider = std::make_unique<RouterProvider>(
        RouterProvider::Dependencies{.routes = routesOf(featureEntries()), .users = auth.users, .account = gate});
    // The restore the router starts ends before the test acts: nobody is signed in.
    if (!waitUntil([this] { return auth.bloc->stateAs<AuthUserNotSignedIn>() != nullptr; })) {
        throw std::runtime_error("the session check did not end");
    }
    router_ = provider->router(locator);
}

AccountPageBed::~AccountPageBed()
{
    sl().reset();
}

bool AccountPageBed::show()
{
    return showPage(router_->rootNavigator());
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
    if (!QTest::qWaitForWindowActive(&window)) {
        return false;
    }
    ToastStack::of(&window)->setSlideDuration(std::chrono::milliseconds(0));
    return true;
}

bool AccountPageBed::waitWhileLoading()
{
    return waitUntil([this] { return auth.bloc->stateAs<AuthLoading>() == nullptr; });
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
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        (*it)->settle();
        if (auto* content = (*it)->findChild<QWidget*>(objectName)) {
            return content;
        }
    }
    return nullptr;
}

void AccountPageBed::shoot(const QString& name)
{
    router_->rootNavigator()->finishTransition();
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
        overlay->settle();
    }
    QCoreApplication::processEvents();
    const QString folder = QStringLiteral(VELMORA_SHOTS_DIR);
    QDir().mkpath(folder);
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace velmora::test
