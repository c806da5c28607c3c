/*
 * Builds the frame around the tab pages and hands it whatever services are registered. The frame
 * is a callable: the services are looked up each time it is called, not when tabFrame returns it,
 * so one registered in between is still found.
 */
#include "features/home/home_shell.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/services/images/image_loader.h"
#include "core/services/push_notification/notification_permission_prompt.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/service_locator.h"
#include "features/home/presentation/pages/home_page.h"

namespace velmora {
namespace {

// The empty text stands for both cases without an address: no registered service, and a
// configuration that is not loaded when baseUrl is read.
QString serverAddress(ServiceLocator& locator)
{
    if (!locator.isRegistered<ResearchService>()) {
        return {};
    }
    try {
        return locator.get<ResearchService>()->baseUrl();
    } catch (const ConfigNotLoaded&) {
        return {};
    }
}

// An unregistered type gives a null pointer, so the page is built even when some services are
// absent.
template <class T>
std::shared_ptr<T> optionalService(ServiceLocator& locator)
{
    return locator.isRegistered<T>() ? locator.get<T>() : nullptr;
}

} // namespace

HomeShell::HomeShell(ServiceLocator& locator) : locator_(locator) {}

AppRouter::TabFrame HomeShell::tabFrame() const
{
    // The local reference lets the lambda capture the locator and not this, so the callable may
    // outlive the HomeShell but not the locator.
    ServiceLocator& locator = locator_;
    return [&locator](Navigator* tabs) -> QWidget* {
        return new HomePage(tabs, {.users = optionalService<AppUserCubit>(locator),
                                   .socket = optionalService<AppSocketCubit>(locator),
                                   .prompt = optionalService<NotificationPermissionPrompt>(locator),
                                   .serverAddress = serverAddress(locator),
                                   .images = optionalService<ImageLoader>(locator),
                                   .connectivity = optionalService<AppInternetConnectionCubit>(locator)});
    };
}

} // namespace velmora
