/*
 * Sets the user's stored notification choice against the system's permission, which a fake
 * supplies with a chosen status, delay or error. A provider loads the preference and asks the
 * system as soon as it is built; syncWithSystem() asks again later. A refusal turns notifications
 * off and is stored, while a grant does not turn a stored "off" back on. A fake without a delay
 * lets the load finish inside the constructor, so spies connected afterwards see just the later
 * signals.
 */
#include "core/common/providers/notification_provider.h"

#include "async.h"
#include "fakes/fake_notification_permission.h"
#include "log_capture.h"
#include "preferences_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Status = NotificationPermissionStatus;
using NotificationProviderTest = test::PreferencesFixture;

// Returned as the fake's own type and shared, so a test can change the status after the provider
// has been given it.
std::shared_ptr<test::FakeNotificationPermission> permission(Status status)
{
    auto fake = std::make_shared<test::FakeNotificationPermission>();
    fake->status = status;
    return fake;
}

TEST_F(NotificationProviderTest, FollowsTheSystemPermissionAtLoad)
{
    struct Case {
        const char* name;
        QByteArray ini;
        Status status;
        bool expected;
        QByteArray storedAfter; // empty: nothing stored
    };
    int index = 0;
    // Reading the rows: the flag ends up on only when it was on or absent and the system grants.
    // With nothing stored, a grant writes nothing, while a refusal stores false.
    for (const Case& c : {
             Case{"absent, granted", "", Status::Granted, true, ""},
             Case{"absent, denied", "", Status::Denied, false, "notification_enabled=false"},
             Case{"on, denied", "[General]\nnotification_enabled=true\n", Status::Denied, false,
                  "notification_enabled=false"},
             Case{"on, permanently denied", "[General]\nnotification_enabled=true\n", Status::PermanentlyDenied,
                  false, "notification_enabled=false"},
             Case{"on, granted", "[General]\nnotification_enabled=true\n", Status::Granted, true,
                  "notification_enabled=true"},
             Case{"off, granted", "[General]\nnotification_enabled=false\n", Status::Granted, false,
                  "notification_enabled=false"},
             Case{"off, denied", "[General]\nnotification_enabled=false\n", Status::Denied, false,
                  "notification_enabled=false"},
         }) {
        const QString path = file() + QString::number(++index);
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.ini);
        }
        Preferences::useFile(path);
        // The answer comes without delay, so the state can be checked at once with no event loop
        // running.
        const NotificationProvider provider(permission(c.status));
        EXPECT_EQ(provider.isEnabled(), c.expected) << c.name;
        // Read from the disk and not through the preferences, whose cache could hide a value that
        // was never written.
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray stored = in.readAll();
        if (c.storedAfter.isEmpty()) {
            EXPECT_FALSE(stored.contains("notification_enabled")) << c.name;
        } else {
            EXPECT_TRUE(stored.contains(c.storedAfter)) << c.name << ": " << stored.toStdString();
        }
    }
}

// The delay leaves time to connect the spy before the answer. Until then the provider counts as
// enabled; the refusal then brings two signals, one from the check and one from the end of the
// load.
TEST_F(NotificationProviderTest, LoadNotifiesAfterTheSystemCheckAndAgainAfterTheLoad)
{
    auto slow = permission(Status::Denied);
    slow->delay = std::chrono::milliseconds(20);
    NotificationProvider provider(slow);
    QSignalSpy changed(&provider, &NotificationProvider::changed);
    EXPECT_TRUE(provider.isEnabled());

    ASSERT_TRUE(test::waitUntil([&] { return changed.count() == 2; }));
    EXPECT_FALSE(provider.isEnabled());
}

// The first sync changes nothing and still gives a signal, so listeners cannot take one as proof
// of a new value.
TEST_F(NotificationProviderTest, SyncWithSystemAlwaysNotifies)
{
    auto fake = permission(Status::Granted);
    NotificationProvider provider(fake);
    QSignalSpy changed(&provider, &NotificationProvider::changed);

    test::await(provider.syncWithSystem());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(provider.isEnabled());

    fake->status = Status::Denied;
    test::await(provider.syncWithSystem());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(provider.isEnabled());
    EXPECT_TRUE(fileContents().contains("notification_enabled=false"));

    // Granted again later: the user's stored "off" stays off.
    fake->status = Status::Granted;
    // The refusal before this was stored as false, and nothing records whether the user or the
    // system turned it off.
    test::await(provider.syncWithSystem());
    EXPECT_FALSE(provider.isEnabled());
}

// An error from the system leaves the state as it was, logs the reason and still notifies. When
// the refusal itself cannot be saved, the provider is off all the same for this run.
TEST_F(NotificationProviderTest, PlatformAndSaveErrorsAreLoggedAndStillNotify)
{
    auto failing = permission(Status::Granted);
    failing->error = QStringLiteral("no permission service");
    test::LogCapture log;
    NotificationProvider provider(failing);
    QSignalSpy changed(&provider, &NotificationProvider::changed);

    test::await(provider.syncWithSystem());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(provider.isEnabled());
    EXPECT_TRUE(log.contains("Error syncing with system notification settings: no permission service"))
        << log.lines().join(QChar(10)).toStdString();

    // Switched before the second provider is built, since its load is what tries to store the
    // refusal.
    Preferences::useFile(unwritableFile());
    NotificationProvider unsaved(permission(Status::Denied));
    EXPECT_FALSE(unsaved.isEnabled());
    EXPECT_TRUE(log.contains("Error syncing with system notification settings: the preferences file"))
        << log.lines().join(QChar(10)).toStdString();
}

TEST_F(NotificationProviderTest, AStoredValueThatIsNotAFlagIsLoggedAndLeavesNotificationsOn)
{
    writeFile("[General]\nnotification_enabled=yes\n");
    auto fake = permission(Status::Denied);
    test::LogCapture log;
    const NotificationProvider provider(fake);
    EXPECT_TRUE(provider.isEnabled());
    // The load ends at the unreadable value: the system is not asked, so its refusal neither turns
    // the flag off nor overwrites what is stored.
    EXPECT_EQ(fake->statusQueries, 0);
    EXPECT_TRUE(log.contains("Error loading notification preference: \"notification_enabled\" does not hold a flag"))
        << log.lines().join(QChar(10)).toStdString();
}

// The provider is deleted while the answer is still on its way. The test keeps the fake alive and
// waits for its one answer, as checking sooner would pass before anything could go wrong.
TEST_F(NotificationProviderTest, AProviderGoneWhileTheSystemAnswersIsLeftAlone)
{
    auto slow = permission(Status::Denied);
    slow->delay = std::chrono::milliseconds(20);
    auto provider = std::make_unique<NotificationProvider>(slow);
    provider.reset();
    // The pending check finishes without touching the deleted provider or the store.
    ASSERT_TRUE(test::waitUntil([&] { return slow->answers == 1; }));
    EXPECT_FALSE(fileContents().contains("notification_enabled"));
}

} // namespace
} // namespace velmora
