// The real program started by a person signed in on this machine: its first frame shows no page
// while the stored session is checked, never the signed-out pages, and home follows.

#include "async.h"
#include "installed_app.h"
#include "standin_fixture.h"
#include "standin_session.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>

namespace velmora {
namespace {

TEST(RestoredStart, TheFirstFrameIsNeverTheLandingPageAndHomeFollows)
{
    test::StandinFixture standin;
    test::InstalledApp app;
    app.writeConfigFile(QStringLiteral("server_key.pem"), standin.publicKeyPem());
    app.writeConfig("RESEARCH_ERP=" + standin.baseUrl().toString().toUtf8()
                    + "\nMS_DB=" + QByteArray::fromStdString(standin.databaseName())
                    + "\nTOKEN_VERIFICATION_KEY=server_key.pem\nGOOGLE_DESKTOP_OAUTH_CLIENT_ID=velmora-desktop\n");
    test::storeDemoSession(standin);

    QProcess velmora;
    QByteArray output;
    QObject::connect(&velmora, &QProcess::readyRead, &velmora, [&] { output += velmora.readAll(); });
    app.start(velmora, /*desktopBus=*/true);
    // The stand-in in this process answers the program while the loop runs.
    const bool home = test::waitUntil(
        [&] { return output.contains("[Home] Greeting shown") || velmora.state() == QProcess::NotRunning; },
        std::chrono::seconds(60));
    velmora.kill();
    velmora.waitForFinished();
    ASSERT_TRUE(home && output.contains("[Home] Greeting shown")) << output.toStdString();

    const QRegularExpression firstFrame(QStringLiteral("\\[Velmora\\] Main window shown: ([^\\n]*)"));
    const QRegularExpressionMatch shown = firstFrame.match(QString::fromUtf8(output));
    ASSERT_TRUE(shown.hasMatch()) << output.toStdString();
    EXPECT_TRUE(shown.captured(1) == QLatin1String("no page yet") || shown.captured(1) == QLatin1String("/home"))
        << shown.captured(1).toStdString();
    EXPECT_LT(output.indexOf("Main window shown"), output.indexOf("[Home] Greeting shown"));
}

} // namespace
} // namespace velmora
