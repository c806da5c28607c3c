/*
 * Runs a notification permission that answers from the stored notification_enabled flag: its
 * status reads the flag, a request writes it, and opening system settings is turned down with a
 * log line. The fixture supplies the preferences file, and the answers arrive asynchronously, so
 * each is awaited.
 */
#include "core/platform/desktop/desktop_notification_permission.h"

#include "async.h"
#include "log_capture.h"
#include "preferences_fixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Status = NotificationPermissionStatus;
using DesktopNotificationPermissionTest = test::PreferencesFixture;

// Only a stored false denies. An absent flag and one that is no flag, such as "maybe", both count
// as granted.
TEST_F(DesktopNotificationPermissionTest, GrantedUnlessTheUserTurnedNotificationsOff)
{
    struct Case {
        QByteArray ini;
        Status expected;
    };
    int index = 0;
    for (const Case& c : {Case{"", Status::Granted}, Case{"[General]\nnotification_enabled=true\n", Status::Granted},
                          Case{"[General]\nnotification_enabled=false\n", Status::Denied},
                          Case{"[General]\nnotification_enabled=maybe\n", Status::Granted}}) {
        // Each case has its own file name, so values cached from an earlier one cannot answer for
        // it.
        const QString path = file() + QString::number(++index);
        {
            // The block closes the file, which puts its content on disk before the preferences
            // read it.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.ini);
        }
        Preferences::useFile(path);
        DesktopNotificationPermission permission;
        EXPECT_EQ(test::await(permission.notificationPermissionStatus()), c.expected) << c.ini.toStdString();
    }
}

TEST_F(DesktopNotificationPermissionTest, ARequestTurnsNotificationsBackOn)
{
    writeFile("[General]\nnotification_enabled=false\n");
    DesktopNotificationPermission permission;
    EXPECT_EQ(test::await(permission.requestNotificationPermission()), Status::Granted);
    EXPECT_EQ(test::await(permission.notificationPermissionStatus()), Status::Granted);
    EXPECT_TRUE(fileContents().contains("notification_enabled=true"));

    // A request that cannot be saved is answered with Denied, not with a grant that the file would
    // not bear out.
    Preferences::useFile(unwritableFile());
    EXPECT_EQ(test::await(permission.requestNotificationPermission()), Status::Denied);
}

TEST_F(DesktopNotificationPermissionTest, HasNoSystemSettingsPageToOpen)
{
    test::LogCapture log;
    DesktopNotificationPermission permission;
    EXPECT_FALSE(test::await(permission.openAppSettings()));
    EXPECT_TRUE(log.contains("[NotificationPermission] This desktop has no settings page"))
        << log.lines().join(QChar(10)).toStdString();
}

} // namespace
} // namespace velmora
