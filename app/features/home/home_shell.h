#pragma once

#include "core/route/app_router.h"

namespace velmora {

class ServiceLocator;

// The home feature's part of every signed-in screen: the frame around the tab pages (the home page,
// with its bell and its drawer).
class HomeShell {
public:
    explicit HomeShell(ServiceLocator& locator);
    HomeShell(const HomeShell&) = delete;
    HomeShell& operator=(const HomeShell&) = delete;

    AppRouter::TabFrame tabFrame() const;

private:
    ServiceLocator& locator_;
};

} // namespace velmora
