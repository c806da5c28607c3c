#pragma once

#include "core/route/app_router.h"

namespace velmora {

class ServiceLocator;

// The home feature's part of every signed-in screen: the frame around the tab pages (the home page)
// and the page scaffold's bell and drawer. The scaffold uses them while the shell lives.
class HomeShell {
public:
    explicit HomeShell(ServiceLocator& locator);
    ~HomeShell();
    HomeShell(const HomeShell&) = delete;
    HomeShell& operator=(const HomeShell&) = delete;

    AppRouter::TabFrame tabFrame() const;

private:
    ServiceLocator& locator_;
};

} // namespace velmora
