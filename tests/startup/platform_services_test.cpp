/*
 * Checks how the desktop platform services get into a ServiceLocator through
 * registerPlatformServices. One test registers the default list into an empty locator, then looks
 * at the registered types, the lookups and the log. The other passes a short list of its own with
 * two failing entries and compares the log and the registration order exactly. That list borrows
 * real registration functions from desktopPlatformServices(), picked by name.
 */
#include "core/platform/cloud_messaging.h"
#include "core/platform/desktop_notifications.h"
#include "core/platform/file_launcher.h"
#include "core/platform/file_picker.h"
#include "core/platform/network_reachability.h"
#include "core/platform/notification_permission.h"
#include "core/platform/secure_store.h"
#include "core/platform/url_launcher.h"
#include "core/platform/video_player.h"
#include "dependency_injection/platform_services.h"
#include "dependency_injection/service_locator.h"

#include "fakes/recording_url_launcher.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

// Matches the name exactly and returns the function by value, so it does not depend on the list it
// came from. An unknown name throws, so a renamed service shows up as a clear error and not as an
// empty function.
std::function<void(ServiceLocator&)> desktopRegistration(const QString& name)
{
    for (const PlatformServiceRegistration& service : desktopPlatformServices()) {
        if (service.name == name) {
            return service.registerInto;
        }
    }
    throw std::logic_error("no desktop platform service " + name.toStdString());
}

TEST(PlatformServices, RegistersEveryDesktopServiceTheApplicationUses)
{
    ServiceLocator locator;
    // Capturing starts before the registration, otherwise a failure logged during it would be
    // missed by the check at the end.
    test::LogCapture log;
    registerPlatformServices(locator);

    // Each once; a service added to the list keeps this test as it is.
    const QStringList registered = locator.registrationOrder();
    for (const char* type : {"velmora::SecureStore", "velmora::NotificationPermission", "velmora::UrlLauncher",
                             "velmora::NetworkReachability", "velmora::CloudMessaging", "velmora::DesktopNotifications",
                             "velmora::FileLauncher", "velmora::FilePicker", "velmora::VideoPlayer"}) {
        EXPECT_EQ(registered.count(QLatin1String(type)), 1) << type;
    }
    EXPECT_NE(locator.get<SecureStore>(), nullptr);
    EXPECT_NE(locator.get<CloudMessaging>(), nullptr);
    EXPECT_NE(locator.get<DesktopNotifications>(), nullptr);
    EXPECT_NE(locator.get<NotificationPermission>(), nullptr);
    EXPECT_NE(locator.get<UrlLauncher>(), nullptr);
    EXPECT_NE(locator.get<NetworkReachability>(), nullptr);
    EXPECT_NE(locator.get<FileLauncher>(), nullptr);
    EXPECT_NE(locator.get<FilePicker>(), nullptr);
    EXPECT_NE(locator.get<VideoPlayer>(), nullptr);
    EXPECT_FALSE(log.contains("[PlatformServices]"));
}

TEST(PlatformServices, OneThatFailsWritesOneLineAndTheOthersAreStillRegistered)
{
    ServiceLocator locator;
    // Already there: registering it again fails like any other registration error.
    locator.registerSingleton<UrlLauncher>(std::make_shared<test::RecordingUrlLauncher>());
    // Made after the hand registration, so the exact comparison below sees just what
    // registerPlatformServices writes.
    test::LogCapture log;

    // Both failing entries stand before the good one: if an exception ended the loop, secure
    // storage would be missing from the order checked below.
    registerPlatformServices(locator, {
                                          {"broken", [](ServiceLocator&) { throw std::runtime_error("no backend"); }},
                                          {"URL launcher", desktopRegistration("URL launcher")},
                                          {"secure storage", desktopRegistration("secure storage")},
                                      });

    EXPECT_EQ(log.lines(), QStringList({"[PlatformServices] ⚠️ broken was not registered: no backend",
                                        "[PlatformServices] ⚠️ URL launcher was not registered: ServiceLocator: "
                                        "velmora::UrlLauncher is already registered"}));
    EXPECT_EQ(locator.registrationOrder(), QStringList({"velmora::UrlLauncher", "velmora::SecureStore"}));
}

} // namespace
} // namespace velmora
