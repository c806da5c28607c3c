/*
 * Assembles a router over a real AuthBloc and holds the constructor until the bloc reports that
 * nobody is signed in. Only then is the router taken from the provider, so tests start from a
 * settled session.
 */
#include "account_routes_testbed.h"

#include "core/route/navigator.h"
#include "dependency_injection/init_dependencies.h"

#include <stdexcept>

namespace velmora::test {

AccountRoutesTestbed::AccountRoutesTestbed() : gate(std::make_shared<AuthAccountGate>(auth.bloc))
{
    locator.registerSingleton<AuthBloc>(auth.bloc);
    provider = std::make_unique<RouterProvider>(
        RouterProvider::Dependencies{.routes = routesOf(featureEntries()), .users = auth.users, .account = gate});
    // The restore the router starts ends before the test acts: nobody is signed in.
    if (!waitUntil([this] { return auth.bloc->stateAs<AuthUserNotSignedIn>() != nullptr; })) {
        throw std::runtime_error("the session check did not end");
    }
    router_ = provider->router(locator);
}

AccountRoutesTestbed::~AccountRoutesTestbed()
{
    // Empties the global locator, not the member `locator`; the members are still alive at this
    // point.
    sl().reset();
}

bool AccountRoutesTestbed::waitWhileLoading()
{
    return waitUntil([this] { return auth.bloc->stateAs<AuthLoading>() == nullptr; });
}

} // namespace velmora::test
