#include "core/config/app_config.h"
#include "core/platform/desktop/keychain_secure_store.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "fakes/recording_url_launcher.h"
#include "standin_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// What another process finds under a key: its exit code (0 found, 1 nothing, 2 error) and output.
struct ProbeResult {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs the probe, or with `ownSessionBus` the probe inside a private session bus of its own.
ProbeResult runProbe(const QStringList& arguments,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                     bool ownSessionBus = false)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    if (ownSessionBus) {
        probe.start(QStringLiteral("dbus-run-session"),
                    QStringList{QStringLiteral("--"), QStringLiteral(VELMORA_SECURE_STORE_PROBE)} + arguments);
    } else {
        probe.start(QStringLiteral(VELMORA_SECURE_STORE_PROBE), arguments);
    }
    if (!probe.waitForFinished(30'000)) {
        return {};
    }
    return {probe.exitCode(), probe.readAllStandardOutput(), probe.readAllStandardError()};
}

// AuthClient over the real Secret Service of the test session, signing in at the stand-in: the signed
// session is in the keyring for the next process, and sign-out leaves nothing of it there.
TEST(SignedSessionInKeyring, SignInStoresTheSessionForTheNextRunAndSignOutRemovesIt)
{
    test::StandinFixture standin;
    const QString keyringService = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto config = std::make_shared<AppConfig>();
    config->load({{QStringLiteral("RESEARCH_ERP"), standin.baseUrl().toString()},
                  {QStringLiteral("MS_DB"), QString::fromStdString(standin.databaseName())},
                  {QStringLiteral("TOKEN_VERIFICATION_KEY"), QString::fromLatin1(standin.publicKeyPem())}},
                 standin.dataDir());
    auto storage = std::make_shared<SecureStorageService>(std::make_shared<KeychainSecureStore>(keyringService));
    const auto service = ResearchService::initialise({config, storage, std::make_shared<test::RecordingUrlLauncher>()});
    AuthClient& auth = service->authClient();
    test::await(storage->saveLastMessageId(42));

    const auto& demo = standin::verifiedDemoAccount();
    const Json payload = test::await(auth.login(
        {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));

    // The sign-in returned, so both entries are in the keyring already: another process reads them.
    const ProbeResult token = runProbe({keyringService, QStringLiteral("auth_token")});
    ASSERT_EQ(token.exitCode, 0) << token.errors.toStdString();
    EXPECT_EQ(auth.decodeToken(Secret(QString::fromUtf8(token.output))), payload);
    const ProbeResult session = runProbe({keyringService, QStringLiteral("session")});
    ASSERT_EQ(session.exitCode, 0) << session.errors.toStdString();
    EXPECT_EQ(Json::parse(session.output.toStdString()), payload);

    // A new run over the same keyring finds the user signed in.
    {
        auto nextRun = std::make_shared<SecureStorageService>(std::make_shared<KeychainSecureStore>(keyringService));
        AuthClient nextAuth(service->apiClient(), QString::fromStdString(standin.databaseName()), nextRun, nullptr,
                            TokenVerifier::fromPem(standin.publicKeyPem()));
        EXPECT_EQ(test::await(nextAuth.currentSession()), payload);
    }

    EXPECT_TRUE(test::await(auth.logout()));
    EXPECT_EQ(runProbe({keyringService, QStringLiteral("auth_token")}).exitCode, 1);
    EXPECT_EQ(runProbe({keyringService, QStringLiteral("session")}).exitCode, 1);
    const ProbeResult lastMessage = runProbe({keyringService, QStringLiteral("last_message_id")});
    EXPECT_EQ(lastMessage.exitCode, 0) << "the last announced message survives sign-out";
    EXPECT_EQ(lastMessage.output, "42");
}

// Without a usable Secret Service (no session bus at all, or a keyring daemon that has no collection
// and cannot show its prompt) a write fails with an error that says why, and nothing is written
// anywhere else: there is no plain-text fallback file for a token to end up in.
TEST(SecureStoreWithoutSecretService, AWriteFailsAndLeavesNoPlainTextCopy)
{
    const struct {
        const char* name;
        bool ownSessionBus;
        int readExitCode;
    } cases[] = {{"no session bus", false, 2}, {"a keyring that cannot ask for its password", true, 1}};
    for (const auto& c : cases) {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));

        const ProbeResult written = runProbe({QStringLiteral("velmora-test"), QStringLiteral("auth_token"),
                                              QStringLiteral("token-in-the-clear")},
                                             environment, c.ownSessionBus);
        EXPECT_EQ(written.exitCode, 2) << c.name << ": " << written.output.toStdString();
        EXPECT_FALSE(written.errors.trimmed().isEmpty()) << c.name << ": the failure says why";
        const ProbeResult found =
            runProbe({QStringLiteral("velmora-test"), QStringLiteral("auth_token")}, environment, c.ownSessionBus);
        EXPECT_EQ(found.exitCode, c.readExitCode) << c.name << ": " << found.errors.toStdString();

        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                EXPECT_FALSE(file.readAll().contains("token-in-the-clear")) << c.name << ": " << path.toStdString();
            }
        }
    }
}

} // namespace
} // namespace velmora
