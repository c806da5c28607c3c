#pragma once

// Everything start-up reads, pointed at throwaway places: a stand-in server, a configuration asset
// naming it, the box folder and the preferences file in a temporary folder, and a locator holding
// the test fakes of the platform services: its own, or the one given (the application's, `sl()`).

#include "core/common/providers/preferences.h"
#include "core/config/config_asset.h"
#include "core/platform/desktop/unavailable_cloud_messaging.h"
#include "dependency_injection/service_locator.h"

#include "fakes/fake_network_reachability.h"
#include "fakes/fake_notification_permission.h"
#include "fakes/fake_secure_store.h"
#include "fakes/recording_desktop_notifications.h"
#include "fakes/recording_file_launcher.h"
#include "fakes/recording_url_launcher.h"
#include "fakes/scripted_file_picker.h"
#include "standin_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {

class StartupEnvironment {
public:
    StartupEnvironment() : StartupEnvironment(ownLocator_) {}
    explicit StartupEnvironment(ServiceLocator& into) : locator(into)
    {
        // The box store's default folder follows the XDG data folder.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        Preferences::useFile(home.filePath(QStringLiteral("preferences.ini")));
        write(QStringLiteral("server_key.pem"), standin.publicKeyPem());
        write(QStringLiteral(".env"), "RESEARCH_ERP=" + standin.baseUrl().toString().toUtf8()
                                          + "\nMS_DB=" + QByteArray::fromStdString(standin.databaseName())
                                          + "\nTOKEN_VERIFICATION_KEY=server_key.pem"
                                            "\nGOOGLE_DESKTOP_OAUTH_CLIENT_ID=velmora-desktop\n");
        locator.registerSingleton<SecureStore>(secureStore);
        locator.registerSingleton<UrlLauncher>(urlLauncher);
        locator.registerSingleton<NotificationPermission>(notificationPermission);
        locator.registerSingleton<NetworkReachability>(reachability);
        locator.registerSingleton<DesktopNotifications>(desktopNotifications);
        locator.registerSingleton<FileLauncher>(fileLauncher);
        locator.registerSingleton<FilePicker>(filePicker);
        // Cloud messaging has no fake: this desktop's own implementation is the one that says so.
        locator.registerSingleton<CloudMessaging>(std::make_shared<UnavailableCloudMessaging>());
        locator.registerSingleton<AppConfig>(loadConfigAsset(home.filePath(QStringLiteral(".env"))).value());
    }
    ~StartupEnvironment() { Preferences::useFile({}); }

    QTemporaryDir home;
    StandinFixture standin;

private:
    ServiceLocator ownLocator_;

public:
    ServiceLocator& locator;
    std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();
    std::shared_ptr<RecordingUrlLauncher> urlLauncher = std::make_shared<RecordingUrlLauncher>();
    std::shared_ptr<FakeNotificationPermission> notificationPermission = std::make_shared<FakeNotificationPermission>();
    std::shared_ptr<FakeNetworkReachability> reachability = std::make_shared<FakeNetworkReachability>();
    std::shared_ptr<RecordingDesktopNotifications> desktopNotifications =
        std::make_shared<RecordingDesktopNotifications>();
    std::shared_ptr<RecordingFileLauncher> fileLauncher = std::make_shared<RecordingFileLauncher>();
    std::shared_ptr<ScriptedFilePicker> filePicker = std::make_shared<ScriptedFilePicker>();

private:
    void write(const QString& name, const QByteArray& contents)
    {
        QFile file(home.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            qFatal("cannot write %s", qPrintable(file.fileName()));
        }
    }
};

} // namespace velmora::test
