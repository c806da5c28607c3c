#pragma once

// The account pages as the running application has them: the route table and its guard over the
// real AuthBloc, which talks to the in-process stand-in; the root navigator in a themed window; the
// toasts of the features shown over it.

#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/route/app_router.h"
#include "core/route/router_provider.h"
#include "dependency_injection/service_locator.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"

#include "auth_testbed.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

class AccountPageBed {
public:
    explicit AccountPageBed(QSize size = QSize(900, 760), const QString& language = QStringLiteral("en"),
                            Brightness brightness = Brightness::light);
    ~AccountPageBed();

    // Shows the window with the root navigator; false when it could not be shown.
    [[nodiscard]] bool show();
    // Shows the window with `page` filling it, outside any router.
    [[nodiscard]] bool showPage(QWidget* page);

    AppRouter& router() { return *router_; }
    QString location() { return router_->state().location; }

    // The page shown on top of the root navigator, as T; null when another is shown.
    template <class T>
    T* shown()
    {
        return qobject_cast<T*>(router_->rootNavigator()->topPage());
    }

    // Waits until the bloc's state is an S (after any that came before); false when none came in time.
    template <class S>
    bool waitForState()
    {
        return waitUntil([this] { return auth.bloc->stateAs<S>() != nullptr; });
    }
    // Waits until the bloc leaves AuthLoading.
    bool waitWhileLoading();

    // The toasts shown now, oldest first, and the messages of those.
    std::vector<FlushbarView*> toasts();
    QStringList toastMessages();
    // The content of the dialog or sheet open on top, by object name; null when none is.
    QWidget* presented(const QString& objectName);

    // Clicks a button as a person does (it must be enabled to do anything).
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Saves a picture of the window as <build>/shots/verification/<name>.png for a person to look at.
    void shoot(const QString& name);

    AuthTestbed auth;
    std::shared_ptr<AuthAccountGate> gate;
    ServiceLocator locator;
    std::unique_ptr<RouterProvider> provider;
    ThemedWindow window;

private:
    std::shared_ptr<AppRouter> router_;
};

} // namespace velmora::test
