/*
 * Binds each platform interface to its desktop implementation. The list pairs a log name with a
 * function, and registerPlatformServices runs those functions one by one against the locator. It
 * has to run before initServices, which looks up several of these interfaces straight away.
 */
#include "dependency_injection/platform_services.h"

#include "core/error/exceptions.h"
#include "core/platform/desktop/desktop_file_launcher.h"
#include "core/platform/desktop/desktop_file_picker.h"
#include "core/platform/desktop/desktop_network_reachability.h"
#include "core/platform/desktop/desktop_share_service.h"
#include "core/platform/desktop/desktop_notification_permission.h"
#include "core/platform/desktop/desktop_url_launcher.h"
#include "core/platform/desktop/engine_video_player.h"
#include "core/platform/desktop/freedesktop_notifications.h"
#include "core/platform/desktop/keychain_secure_store.h"
#include "core/platform/desktop/unavailable_cloud_messaging.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcPlatformServices, "velmora.platform")

namespace {

// Nothing is constructed while the list is built. The implementation is made when registerInto
// runs, so an exception from its constructor is caught there and costs only that one service.
template <class Interface, class Implementation>
PlatformServiceRegistration desktop(const char* name)
{
    return {QString::fromLatin1(name), [](ServiceLocator& locator) {
                locator.registerSingleton<Interface>(std::make_shared<Implementation>());
            }};
}

} // namespace

// Each interface appears once. To swap an implementation, change the second type; code that looks
// up the interface stays as it is.
std::vector<PlatformServiceRegistration> desktopPlatformServices()
{
    return {
        desktop<SecureStore, KeychainSecureStore>("secure storage"),
        desktop<NotificationPermission, DesktopNotificationPermission>("notification permission"),
        desktop<UrlLauncher, DesktopUrlLauncher>("URL launcher"),
        desktop<NetworkReachability, DesktopNetworkReachability>("network reachability"),
        desktop<CloudMessaging, UnavailableCloudMessaging>("cloud messaging"),
        desktop<DesktopNotifications, FreedesktopNotifications>("desktop notifications"),
        desktop<FileLauncher, DesktopFileLauncher>("file launcher"),
        desktop<FilePicker, DesktopFilePicker>("file picker"),
        desktop<ShareService, DesktopShareService>("share options"),
        desktop<VideoPlayer, EngineVideoPlayer>("video player"),
    };
}

void registerPlatformServices(ServiceLocator& locator, const std::vector<PlatformServiceRegistration>& services)
{
    for (const PlatformServiceRegistration& service : services) {
        // The guard sits inside the loop so that the next service still gets its turn. An empty
        // registerInto ends up here too, since calling an empty std::function throws.
        try {
            service.registerInto(locator);
        } catch (...) {
            // An implementation that throws while being made never reaches registerSingleton, so
            // its interface stays unregistered and isRegistered reports that to later code.
            qCWarning(lcPlatformServices).noquote() << QStringLiteral("[PlatformServices] ⚠️ %1 was not registered: %2")
                                                           .arg(service.name, errorText(std::current_exception()));
        }
    }
}

} // namespace velmora
