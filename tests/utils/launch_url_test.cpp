/*
 * Checks which addresses vLaunchUrl passes to the UrlLauncher registered in the service locator,
 * and that the failures tried here end in a log line instead of an exception. The fixture
 * registers a recording launcher before each test and resets the locator afterwards; a test then
 * reads the opened addresses from the recorder and the messages from a LogCapture. Tests that need
 * another launcher, or none, reset the locator themselves first.
 */
#include "core/utils/launch_url.h"
#include "dependency_injection/service_locator.h"
#include "fakes/recording_url_launcher.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::helpers {
namespace {

class LaunchUrl : public ::testing::Test {
protected:
    void SetUp() override { sl().registerSingleton<UrlLauncher>(launcher); }
    void TearDown() override { sl().reset(); }

    // Shared with the locator, so a test reads and sets the very object that vLaunchUrl reaches.
    // Each test gets a new fixture, and so an empty recorder.
    std::shared_ptr<test::RecordingUrlLauncher> launcher = std::make_shared<test::RecordingUrlLauncher>();
};

TEST_F(LaunchUrl, OpensWebAndMailAddresses)
{
    const QStringList addresses{
        QStringLiteral("https://velmora.example/terms"),
        QStringLiteral("http://localhost:8069/web"),
        QStringLiteral("HTTPS://Example.org/Paper?id=3#top"),
        QStringLiteral("mailto:support@velmora.example?subject=Help"),
    };
    for (const QString& address : addresses) {
        vLaunchUrl(address);
    }
    // Fatal on a mismatch, because the loop below indexes the opened list by positions in the
    // address list.
    ASSERT_EQ(launcher->opened.size(), addresses.size());
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        EXPECT_EQ(launcher->opened[i], QUrl(addresses[i])) << addresses[i].toStdString();
    }
}

TEST_F(LaunchUrl, RefusesEveryOtherSchemeWithALogLine)
{
    const QStringList refused{
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("smb://server/share"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("vscode://open?file=/tmp/x"),
        QStringLiteral("ftp://files.example.org/a"),
        QStringLiteral("data:text/html,hello"),
        QStringLiteral("www.example.org"),
        QStringLiteral("https:///no-host"),
        QStringLiteral(""),
    };
    for (const QString& address : refused) {
        // A new capture for each address, so a line logged for an earlier one cannot satisfy the
        // check for this one.
        test::LogCapture log;
        vLaunchUrl(address);
        EXPECT_TRUE(launcher->opened.isEmpty()) << address.toStdString();
        EXPECT_FALSE(log.lines().isEmpty()) << "no log line for " << address.toStdString();
    }
}

TEST_F(LaunchUrl, PlatformRefusalIsLoggedWithoutTheQuery)
{
    launcher->accept = false;
    test::LogCapture log;
    vLaunchUrl(QStringLiteral("https://pay.example.org/checkout?token=s3cr3t"));
    EXPECT_EQ(launcher->opened.size(), 1);
    // Comparing the whole list allows exactly one line, with the address cut before its "?", so
    // the token stays out of the log.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Could not launch https://pay.example.org/checkout")});
}

TEST_F(LaunchUrl, LauncherErrorsStayInside)
{
    struct ThrowingLauncher final : UrlLauncher {
        bool openUrl(const QUrl&) override { throw std::runtime_error("no handler"); }
    };
    sl().reset();
    sl().registerSingleton<UrlLauncher>(std::make_shared<ThrowingLauncher>());
    test::LogCapture log;
    EXPECT_NO_THROW(vLaunchUrl(QStringLiteral("https://example.org")));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Error launching URL: no handler")});
}

TEST_F(LaunchUrl, MissingLauncherIsLoggedNotThrown)
{
    sl().reset();
    test::LogCapture log;
    EXPECT_NO_THROW(vLaunchUrl(QStringLiteral("https://example.org")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error launching URL: ")));
}

} // namespace
} // namespace velmora::helpers
