/*
 * Exercises the push notification service from message to desktop notification, with a recording
 * server standing on the session bus in place of the desktop's own. A test initialises the
 * service, shows messages and then inspects the calls the server received. The permission object
 * is shared with the service, so a test can change the answer between two messages. Cloud
 * messaging is the unavailable variant, whose calls throw, whereas a missing notification server
 * must only be logged.
 */
#include "core/services/push_notification/push_notification_service.h"

#include "core/platform/desktop/freedesktop_notifications.h"
#include "core/platform/desktop/unavailable_cloud_messaging.h"

#include "async.h"
#include "fakes/fake_notification_permission.h"
#include "log_capture.h"
#include "recording_notification_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora::test {
namespace {

// The service over the desktop's real notification service (here a recording one on a private
// session bus) and this build's cloud messaging.
class PushNotificationTest : public ::testing::Test {
protected:
    // Declared before the service because members are initialised in order and the service's
    // initialiser copies this pointer. Keeping it here lets a test alter the permission after the
    // service has been built.
    std::shared_ptr<FakeNotificationPermission> permission = std::make_shared<FakeNotificationPermission>();
    PushNotificationService service{{
        .cloudMessaging = std::make_shared<UnavailableCloudMessaging>(),
        .desktopNotifications = std::make_shared<FreedesktopNotifications>(),
        .permission = permission,
        .appUserModelId = {},
    }};

    // The channel is the same for all messages and there is no payload, so the message id is what
    // tells two notifications apart.
    MessageNotification message(qint64 id, const QString& title, const QString& body)
    {
        return {.body = body, .channelId = 5, .messageId = id, .payload = std::nullopt, .title = title};
    }
};

TEST_F(PushNotificationTest, CloudMessagingIsNotOfferedOnThisDesktop)
{
    // Wrapping each call, await included, in a function lets one loop check them all, whether the
    // exception leaves the call itself or the wait for its result.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"subscribe", [&] { await(service.subscribe()); }},
        {"getToken", [&] { await(service.getToken()); }},
        {"requestPermission", [&] { await(service.requestPermission()); }},
    };
    for (const auto& [name, call] : calls) {
        try {
            call();
            ADD_FAILURE() << name << " returned";
        } catch (const MissingPlatformImplementation& e) {
            // Another exception type is not caught here and fails the test on its own.
            EXPECT_STREQ(e.what(), "Cloud messaging is not available on this platform.") << name;
        }
    }
}

TEST_F(PushNotificationTest, MessagesFortyOneAndFortyTwoGiveTwoNotificationsUnderTheirOwnIds)
{
    RecordingNotificationService server;
    ASSERT_TRUE(server.isRegistered()) << "run inside a private D-Bus session (with-session-bus)";
    await(service.initLocalNotification());

    await(service.showMessageNotification(message(41, QStringLiteral("Ada"), QStringLiteral("first"))));
    await(service.showMessageNotification(message(42, QStringLiteral("Grace"), QStringLiteral("second"))));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(server.notifications.size(), 2u);
    // Copies, because later messages add to the server's list while these ids are still needed.
    const auto first = server.notifications[0];
    const auto second = server.notifications[1];
    EXPECT_EQ(first.appName, "Velmora");
    EXPECT_EQ(first.summary, "Ada");
    EXPECT_EQ(first.body, "first");
    // In the desktop notification protocol 0 means a new notification that replaces none, and the
    // timeout of -1 below leaves the duration to the server.
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_TRUE(first.appIcon.isEmpty());
    EXPECT_TRUE(first.actions.isEmpty());
    EXPECT_TRUE(first.hints.isEmpty());
    EXPECT_EQ(first.expireTimeout, -1);
    EXPECT_EQ(second.summary, "Grace");
    EXPECT_EQ(second.replacesId, 0u);
    // Without distinct ids the replacement checks below could not tell which notification was
    // replaced.
    EXPECT_NE(first.id, second.id);

    // Each message id stays bound to its own notification: showing one again replaces that one only.
    await(service.showMessageNotification(message(42, QStringLiteral("Grace"), QStringLiteral("second, edited"))));
    await(service.showMessageNotification(message(41, QStringLiteral("Ada"), QStringLiteral("first, edited"))));
    ASSERT_EQ(server.notifications.size(), 4u);
    // The messages were repeated in reverse order, 42 and then 41, so the third call must replace
    // the second notification and the fourth the first. A service that remembered just its latest
    // notification id would fail on the fourth.
    EXPECT_EQ(server.notifications[2].replacesId, second.id);
    EXPECT_EQ(server.notifications[3].replacesId, first.id);
}

TEST_F(PushNotificationTest, TitleAndBodyAreShownAsPlainText)
{
    struct Case {
        QStringList capabilities;
        const char* body;
    };
    const std::vector<Case> cases = {
        // A service that reads markup in bodies gets the body escaped...
        {{"body", "body-markup", "actions"}, "&lt;b&gt;p&lt;/b&gt; &lt; 0.05 &amp; n &gt; 30"},
        // ...one that shows bodies as they are gets it unchanged.
        {{"body"}, "<b>p</b> < 0.05 & n > 30"},
    };
    for (const Case& c : cases) {
        // Lives for one round of the loop, so the next round can put a server with other
        // capabilities on the bus.
        RecordingNotificationService server(c.capabilities);
        ASSERT_TRUE(server.isRegistered());
        // A new service for each case, because the capabilities are asked once and an answer from
        // the previous server must not carry over.
        PushNotificationService fresh({.cloudMessaging = std::make_shared<UnavailableCloudMessaging>(),
                                       .desktopNotifications = std::make_shared<FreedesktopNotifications>(),
                                       .permission = permission,
                                       .appUserModelId = {}});
        await(fresh.initLocalNotification());
        await(fresh.showMessageNotification(
            message(7, QStringLiteral("<i>Ada</i> & co"), QStringLiteral("<b>p</b> < 0.05 & n > 30"))));
        ASSERT_EQ(server.notifications.size(), 1u);
        EXPECT_EQ(server.notifications[0].body, QString::fromLatin1(c.body)) << c.capabilities.join(',').toStdString();
        // The title stays unescaped in both cases: markup applies to bodies, so escaping the
        // summary would show "&lt;i&gt;" literally.
        EXPECT_EQ(server.notifications[0].summary, "<i>Ada</i> & co");
        // Counts initialisation and showing together; the two may cause a single query between
        // them.
        EXPECT_EQ(server.capabilityQueries, 1) << "the capabilities are asked once";
    }
}

TEST_F(PushNotificationTest, NothingIsShownWhileNotificationsAreTurnedOff)
{
    RecordingNotificationService server;
    ASSERT_TRUE(server.isRegistered());
    await(service.initLocalNotification());
    // Changed after initialisation, so the service has to consult the permission when it shows a
    // message, not just at start-up.
    permission->status = NotificationPermissionStatus::Denied;
    await(service.showMessageNotification(message(41, QStringLiteral("Ada"), QStringLiteral("hidden"))));
    // The second message meets an error on top of the denial. Neither await is guarded, so an
    // exception from the service would fail the test.
    permission->error = QStringLiteral("the permission service is gone");
    await(service.showMessageNotification(message(42, QStringLiteral("Ada"), QStringLiteral("hidden too"))));
    EXPECT_TRUE(server.notifications.empty());
}

TEST_F(PushNotificationTest, AMissingNotificationServiceIsLoggedNotThrown)
{
    LogCapture logs;
    // No notification server on the bus: start-up goes on, and so does the bus holder.
    EXPECT_NO_THROW(await(service.initLocalNotification()));
    EXPECT_NO_THROW(await(service.showMessageNotification(message(41, QStringLiteral("Ada"), QStringLiteral("lost")))));
    // Ends at the colon, which leaves the wording of the reason that follows unchecked.
    EXPECT_TRUE(logs.contains(QStringLiteral("[PushNotificationService] ❌ Notification of message 41 not shown:")));

    // A service that appears later is found at the next notification.
    RecordingNotificationService server;
    ASSERT_TRUE(server.isRegistered());
    // Initialisation is not repeated: the earlier failed attempt must not keep the service from
    // reaching the new server.
    await(service.showMessageNotification(message(42, QStringLiteral("Ada"), QStringLiteral("found"))));
    // Exactly one, so message 41, lost earlier, is not delivered late.
    ASSERT_EQ(server.notifications.size(), 1u);
    EXPECT_EQ(server.notifications[0].body, "found");
}

} // namespace
} // namespace velmora::test
