// Starts the real velmora executable offscreen, against the stand-in server, and watches it come up
// or stop.

#include "async.h"
#include "installed_app.h"
#include "standin_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The limit applies to each wait separately, not to a whole test.
constexpr std::chrono::seconds kStartupTimeout{60};
// These texts are searched for in the program's output as they stand, so a change to the wording
// of either message has to be made here too.
const QByteArray kWindowShown = "[Velmora] Main window shown";
const QByteArray kSessionChecked = "[Auth] Session check at start-up: ";

// The application's output, collected while this process's event loop runs: the stand-in in this
// process must keep answering while the application starts.
class Output {
public:
    explicit Output(QProcess& process) : process_(process)
    {
        // Passing the process as the context ties the connection to its lifetime. The tests build
        // Output before they start the program, so the connection is in place before the first
        // bytes arrive.
        QObject::connect(&process, &QProcess::readyRead, &process, [this] { text_ += process_.readAll(); });
    }

    bool waitFor(const QByteArray& line)
    {
        // The wait also ends when the program stops, so an early exit does not cost the full
        // minute. That is why the text is searched once more afterwards: only the line itself
        // counts as success. The text is never cleared, so a line that came before the call is
        // found as well.
        return test::waitUntil([&] { return text_.contains(line) || process_.state() == QProcess::NotRunning; },
                               kStartupTimeout)
            && text_.contains(line);
    }

    bool waitForExit()
    {
        const bool ended = test::waitUntil([&] { return process_.state() == QProcess::NotRunning; }, kStartupTimeout);
        // Picks up whatever was still unread when the process ended, since the reason for a failed
        // start may be in the last bytes. After a timeout it still runs, and the collected text
        // can go into the failure message.
        text_ += process_.readAll();
        return ended;
    }

    const QByteArray& text() const { return text_; }

private:
    QProcess& process_;
    QByteArray text_;
};

// The defaults make a configuration the program can start with, so a failure case names just the
// one setting it spoils.
struct Settings {
    QByteArray database = "velmora";
    QByteArray tokenKey = "server_key.pem";
    QByteArray googleClientId = "velmora-desktop";
};

class HostAgainstStandin : public ::testing::Test {
protected:
    void configure(const test::InstalledApp& app, const Settings& settings)
    {
        // The file name is the same as the default tokenKey, so the written key is the one the
        // configuration points to. An empty tokenKey leaves the file in place and takes away only
        // the reference to it.
        app.writeConfigFile(QStringLiteral("server_key.pem"), standin.publicKeyPem());
        app.writeConfig("# written by the test\nRESEARCH_ERP=" + standin.baseUrl().toString().toUtf8()
                        + "\nMS_DB=" + settings.database + "\nTOKEN_VERIFICATION_KEY=" + settings.tokenKey
                        + "\nGOOGLE_DESKTOP_OAUTH_CLIENT_ID=" + settings.googleClientId
                        + "\nVELMORA_TERMS_OF_SERVICE=https://velmora.test/terms\n");
    }

    test::StandinFixture standin;
};

TEST_F(HostAgainstStandin, ComesUpWithItsWindowAndTheFeatureBoxes)
{
    const test::InstalledApp app;
    configure(app, {});
    QProcess velmora;
    Output output(velmora);
    app.start(velmora);
    ASSERT_TRUE(velmora.waitForStarted(10'000)) << velmora.errorString().toStdString();

    EXPECT_TRUE(output.waitFor(kWindowShown)) << output.text().toStdString();
    EXPECT_FALSE(output.text().contains("Start-up failed")) << output.text().toStdString();
    const QDir boxes(QDir(app.dataHome()).filePath(QStringLiteral("Velmora/Velmora")));
    // The comparison is exact: an extra box fails it just as a missing one does. entryList() sorts
    // by name, so a new box has to be entered here in its alphabetical place.
    EXPECT_EQ(boxes.entryList({QStringLiteral("*.box")}, QDir::Files),
              QStringList({"authBox.box", "chatBox.box", "libraryBox.box", "notificationBox.box", "paymentBox.box",
                           "projectBox.box", "serviceBox.box"}));
    // How the program ends is not the subject here, so it is killed outright, and the test waits
    // until it is gone before the locals are destroyed.
    velmora.kill();
    velmora.waitForFinished(5'000);
}

// Closing the window (here asked for as the session does, with SIGTERM) once start-up has settled ends
// the program with exit code 0: everything the application made goes while the event loop runs, before
// QApplication. Under the sanitizers any leak or use after free at exit fails the run with their own
// exit code.
TEST_F(HostAgainstStandin, ClosingTheWindowEndsTheProgramWithExitCodeZero)
{
    const test::InstalledApp app;
    configure(app, {});
    QProcess velmora;
    Output output(velmora);
    app.start(velmora);
    ASSERT_TRUE(output.waitFor(kWindowShown)) << output.text().toStdString();
    ASSERT_TRUE(output.waitFor(kSessionChecked)) << output.text().toStdString();

    velmora.terminate();
    ASSERT_TRUE(output.waitForExit()) << output.text().toStdString();
    // Checked before the exit code, which means something only after a normal exit. A program that
    // simply died of the signal would be reported as crashed.
    EXPECT_EQ(velmora.exitStatus(), QProcess::NormalExit) << output.text().toStdString();
    EXPECT_EQ(velmora.exitCode(), 0) << output.text().toStdString();
    EXPECT_TRUE(output.text().contains("[Velmora] Every service ended")) << output.text().toStdString();
    // The words with a Q are how Qt's own warnings about objects, threads and timers begin, so a
    // shutdown in the wrong order would show up in the output even with exit code 0.
    for (const char* complaint : {"Sanitizer", "QObject::", "QThread", "QSocketNotifier", "QTimer"}) {
        EXPECT_FALSE(output.text().contains(complaint)) << output.text().toStdString();
    }
}

TEST_F(HostAgainstStandin, StopsWithTheReasonWhenTheConfigurationCannotWork)
{
    const struct {
        const char* what;
        // Without a value, configure() is skipped and the program starts with no configuration
        // file at all, which is a different failure from an empty setting.
        std::optional<Settings> settings;
        QString message;
    } cases[] = {
        {"MS_DB empty", Settings{.database = ""},
         QStringLiteral("Environment variables RESEARCH_ERP or MS_DB are not properly set.")},
        {"no verification key", Settings{.tokenKey = ""},
         QStringLiteral("The setting TOKEN_VERIFICATION_KEY is missing: tokens cannot be verified.")},
        {"no Google client id", Settings{.googleClientId = ""},
         QStringLiteral("GOOGLE_DESKTOP_OAUTH_CLIENT_ID is not set: Google sign-in cannot start.")},
        {"no configuration asset", std::nullopt, QStringLiteral("/data/config/.env is missing.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::InstalledApp app;
        if (c.settings) {
            configure(app, *c.settings);
        }
        QProcess velmora;
        Output output(velmora);
        app.start(velmora);
        ASSERT_TRUE(output.waitForExit()) << output.text().toStdString();
        EXPECT_EQ(velmora.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(velmora.exitCode(), 1) << output.text().toStdString();
        const QString text = QString::fromUtf8(output.text());
        EXPECT_TRUE(text.contains(QStringLiteral("[Velmora] ❌ Start-up failed: "))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.message)) << text.toStdString();
        // The program has to give up before it opens its window, not after.
        EXPECT_FALSE(text.contains(QString::fromLatin1(kWindowShown))) << text.toStdString();
    }
}

TEST(Host, WithoutTheAppLibraryItSaysSoAndExitsWithOne)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("velmora"));
    // Only the executable is copied, so the new folder holds no application library beside it.
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora")), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the system environment, because setProcessEnvironment() replaces the
    // whole set and the program would otherwise lose the rest.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(copy, {});
    ASSERT_TRUE(host.waitForFinished(20'000));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(host.readAllStandardError().contains("cannot load the application library"));
}

} // namespace
} // namespace velmora
