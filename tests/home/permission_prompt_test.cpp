// The notification permission prompt: nothing when already granted; the ask sheet once per run when
// denied, its Allow sending the device token; the permanently-denied sheet at once or after a refusal.

#include "core/platform/cloud_messaging.h"
#include "core/services/push_notification/notification_permission_prompt.h"
#include "core/services/push_notification/push_notification_service.h"

#include "async.h"
#include "fakes/fake_notification_permission.h"
#include "fakes/recording_desktop_notifications.h"
#include "themed_window.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A cloud messaging service that hands out a fixed device token.
class TokenCloudMessaging final : public CloudMessaging {
public:
    QCoro::Task<> setAutoInitEnabled(bool) override { co_return; }
    QCoro::Task<NotificationPermissionStatus> requestPermission() override { co_return NotificationPermissionStatus::Granted; }
    QCoro::Task<std::optional<Secret>> getToken() override
    {
        // An empty `token` is passed on as "no token"; otherwise the text is wrapped in a Secret
        // on each call.
        co_return token ? std::optional(Secret(*token)) : std::nullopt;
    }

    std::optional<QString> token = QStringLiteral("device-token-1");
};

// One fake permission is shared by the prompt and the push service, so a test sets the status
// there and reads the counters of queries, requests and opened settings from the same object.
class PermissionPrompt : public ::testing::Test {
protected:
    std::shared_ptr<NotificationPermissionPrompt> makePrompt()
    {
        // The callback captures the fixture, so a prompt must not outlive it; the tests keep their
        // prompts in local variables. The short delay keeps the waits brief.
        return std::make_shared<NotificationPermissionPrompt>(NotificationPermissionPrompt::Dependencies{
            .permission = permission,
            .push = push,
            .sendDeviceToken = [this](const QString& token) { sent << token; },
            .delay = std::chrono::milliseconds(10),
        });
    }

    // A bell stand-in: any widget the prompt is started from.
    QWidget* bellIn(test::ThemedWindow& window) { return window.add(new QWidget); }

    QAbstractButton* sheetButton(QWidget& window, const QString& sheet, const QString& button)
    {
        // Either name may be missing: without the sheet, or without the button inside it, the
        // result is null. Callers can therefore poll this until the sheet appears.
        QWidget* content = window.findChild<QWidget*>(sheet);
        return content ? content->findChild<QAbstractButton*>(button) : nullptr;
    }

    std::shared_ptr<test::FakeNotificationPermission> permission = std::make_shared<test::FakeNotificationPermission>();
    std::shared_ptr<TokenCloudMessaging> cloud = std::make_shared<TokenCloudMessaging>();
    // Declared after the permission and the cloud service because its initialiser reads both.
    std::shared_ptr<PushNotificationService> push = std::make_shared<PushNotificationService>(PushNotificationService::Dependencies{
        .cloudMessaging = cloud,
        .desktopNotifications = std::make_shared<test::RecordingDesktopNotifications>(),
        .permission = permission,
        .appUserModelId = {}});
    // Collects each token handed to the sender, so an empty list means that none was sent.
    QStringList sent;
};

TEST_F(PermissionPrompt, AlreadyGrantedShowsNothingAndLeavesTheRunUnprompted)
{
    permission->status = NotificationPermissionStatus::Granted;
    test::ThemedWindow window;
    QWidget* bell = bellIn(window);
    ASSERT_TRUE(window.showReady());
    const auto prompt = makePrompt();
    test::await(prompt->maybePrompt(bell));
    EXPECT_EQ(permission->statusQueries, 1);
    // The status was asked for once, yet the prompt does not count as shown: a granted permission
    // does not use up the run's single ask.
    EXPECT_FALSE(prompt->prompted());
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("notificationPermissionAsk")), nullptr);
    EXPECT_TRUE(sent.isEmpty()) << "no device token from here";
}

TEST_F(PermissionPrompt, DeniedAsksOnceAndAllowSendsTheDeviceToken)
{
    permission->status = NotificationPermissionStatus::Denied;
    // Where the permission stands once the user has been asked: here the system's own question is
    // answered with yes.
    permission->afterRequest = NotificationPermissionStatus::Granted;
    // The French window lets the button's text prove that the sheet is translated.
    test::ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    QWidget* bell = bellIn(window);
    ASSERT_TRUE(window.showReady());
    const auto prompt = makePrompt();
    // Started without awaiting, because the test itself has to click in the sheet while the task
    // is still under way.
    QCoro::connect(prompt->maybePrompt(bell), &window, [] {});
    QAbstractButton* allow = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // The assignment keeps the button for the click below, and the pointer serves as the
        // condition: null means to keep waiting.
        return (allow = sheetButton(window, QStringLiteral("notificationPermissionAsk"), QStringLiteral("allow")));
    }));
    EXPECT_TRUE(prompt->prompted());
    EXPECT_EQ(allow->text(), "Autoriser les notifications");
    QTest::mouseClick(allow, Qt::LeftButton);
    // The token is fetched and sent by coroutines after the click, so the list fills only while
    // the event loop turns.
    ASSERT_TRUE(test::waitUntil([&] { return !sent.isEmpty(); }));
    EXPECT_EQ(sent, QStringList{"device-token-1"});
    EXPECT_EQ(permission->requests, 1);

    // Another bell of the same run asks no more.
    QWidget* other = bellIn(window);
    test::await(prompt->maybePrompt(other));
    // Still one query although the widget is a new one: the prompt remembers the ask itself, not
    // the bell, and stops before it looks at the status.
    EXPECT_EQ(permission->statusQueries, 1);
}

TEST_F(PermissionPrompt, NotNowClosesTheSheetAndNoBellAsksAgain)
{
    permission->status = NotificationPermissionStatus::Denied;
    test::ThemedWindow window;
    QWidget* bell = bellIn(window);
    ASSERT_TRUE(window.showReady());
    const auto prompt = makePrompt();
    QCoro::connect(prompt->maybePrompt(bell), &window, [] {});
    QAbstractButton* notNow = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        return (notNow = sheetButton(window, QStringLiteral("notificationPermissionAsk"), QStringLiteral("notNow")));
    }));
    QTest::mouseClick(notNow, Qt::LeftButton);
    // A closed sheet may be hidden first and deleted later, so either state counts as closed.
    ASSERT_TRUE(test::waitUntil([&] { return sheetButton(window, QStringLiteral("notificationPermissionAsk"), QStringLiteral("notNow")) == nullptr
                                              || !sheetButton(window, QStringLiteral("notificationPermissionAsk"), QStringLiteral("notNow"))->isVisible(); }));
    // Declining in the sheet never reaches the system's question, so the permission itself stays
    // unasked.
    EXPECT_EQ(permission->requests, 0);
    // A fresh bell on the same prompt; the query count below stays at 1, so declining uses up the
    // run's ask just as allowing does.
    test::await(prompt->maybePrompt(bellIn(window)));
    EXPECT_EQ(permission->statusQueries, 1);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(PermissionPrompt, APermanentRefusalLeadsToTheSystemSettings)
{
    // In the first round the status is already permanent and the settings sheet comes directly. In
    // the second the status is only denied, so the ask sheet comes first and the request behind
    // Allow turns the status permanent.
    for (const bool atOnce : {true, false}) {
        permission->status = atOnce ? NotificationPermissionStatus::PermanentlyDenied : NotificationPermissionStatus::Denied;
        permission->afterRequest = NotificationPermissionStatus::PermanentlyDenied;
        // The fake belongs to the fixture and lives through both rounds, so its counter is reset.
        // The window and the prompt are new in each round, so the first round's ask does not
        // silence the second.
        permission->settingsOpened = 0;
        test::ThemedWindow window;
        QWidget* bell = bellIn(window);
        ASSERT_TRUE(window.showReady());
        const auto prompt = makePrompt();
        QCoro::connect(prompt->maybePrompt(bell), &window, [] {});
        if (!atOnce) {
            QAbstractButton* allow = nullptr;
            ASSERT_TRUE(test::waitUntil([&] {
                return (allow = sheetButton(window, QStringLiteral("notificationPermissionAsk"), QStringLiteral("allow")));
            }));
            QTest::mouseClick(allow, Qt::LeftButton);
        }
        QAbstractButton* settings = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            settings = sheetButton(window, QStringLiteral("notificationPermissionPermanentlyDenied"), QStringLiteral("openSettings"));
            // Finding the button is not enough: the click needs a sheet that is already on screen.
            return settings && settings->isVisible();
        })) << atOnce;
        QTest::mouseClick(settings, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return permission->settingsOpened == 1; }));
        // Neither way to a permanent refusal sends a token, not even after a click on Allow.
        EXPECT_TRUE(sent.isEmpty());
    }
}

TEST_F(PermissionPrompt, ABellGoneBeforeTheStatusIsKnownLeavesThePromptToALaterBell)
{
    permission->status = NotificationPermissionStatus::Denied;
    test::ThemedWindow window;
    QWidget* bell = bellIn(window);
    ASSERT_TRUE(window.showReady());
    const auto prompt = makePrompt();
    // The task runs as soon as it is called, up to its first wait, so the bell is deleted while
    // the prompt is already under way.
    auto task = prompt->maybePrompt(bell);
    delete bell;
    // The task must still finish after the widget is gone; awaiting it here proves that it neither
    // hangs nor needs the bell.
    test::await(std::move(task));
    EXPECT_FALSE(prompt->prompted());
    // The prompt gave up before asking for the status. With prompted() still false, the run's one
    // ask remains for another bell.
    EXPECT_EQ(permission->statusQueries, 0);
}

} // namespace
} // namespace velmora
