#pragma once

// The account pages as the running application has them: the route table and its guard over the
// real AuthBloc, which talks to the in-process stand-in, and the router whose root navigator a
// window shows. Nobody is signed in when it is made.

#include "core/route/app_router.h"
#include "core/route/router_provider.h"
#include "dependency_injection/service_locator.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"

#include "async.h"
#include "auth_testbed.h"

#include <memory>

namespace velmora::test {

class AccountRoutesTestbed {
public:
    AccountRoutesTestbed();
    ~AccountRoutesTestbed();

    AccountRoutesTestbed(const AccountRoutesTestbed&) = delete;
    AccountRoutesTestbed& operator=(const AccountRoutesTestbed&) = delete;

    AppRouter& router() { return *router_; }
    QString location() { return router_->state().location; }

    // The page shown on top of the root navigator, as T; null when another is shown.
    template <class T>
    T* shown()
    {
        return qobject_cast<T*>(router_->rootNavigator()->topPage());
    }
    // Waits until a T is on top and its transition has ended, so its controls have their final
    // geometry (a button still laid out in the sliding page can be zero high and ignore a click);
    // null when that did not come in time.
    template <class T>
    T* settledOn()
    {
        waitUntil([this] { return shown<T>() != nullptr && router_->rootNavigator()->runningTransition() == nullptr; });
        return router_->rootNavigator()->runningTransition() == nullptr ? shown<T>() : nullptr;
    }

    // Waits until the bloc's state is an S (after any that came before); false when none came in time.
    template <class S>
    bool waitForState()
    {
        return waitUntil([this] { return auth.bloc->stateAs<S>() != nullptr; });
    }
    // Waits until the bloc leaves AuthLoading.
    bool waitWhileLoading();

    AuthTestbed auth;
    std::shared_ptr<AuthAccountGate> gate;
    ServiceLocator locator;
    std::unique_ptr<RouterProvider> provider;

private:
    std::shared_ptr<AppRouter> router_;
};

} // namespace velmora::test
