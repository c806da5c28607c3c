// Start-up time: the real velmora program, started offscreen against the stand-in with a signed-in
// session already in the secure store, timed from its launch to its first painted frame (the line
// "[Velmora] Main window shown"). Each repetition is one launch; read the median.
//
// The session lives in the real Secret Service, so run it inside a private keyring:
//   tests/support/with-secret-service build/release/bin/velmora_startup_bench

#include "core/config/app_config.h"
#include "core/platform/desktop/keychain_secure_store.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "async.h"
#include "installed_app.h"
#include "standin_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace velmora {
namespace {

const QByteArray kFirstFrame = "[Velmora] Main window shown";

// The stand-in, the installed program pointed at it, and the demo person signed in: made once.
struct Stage {
    test::StandinFixture standin;
    test::InstalledApp app;

    Stage()
    {
        app.writeConfigFile(QStringLiteral("server_key.pem"), standin.publicKeyPem());
        app.writeConfig("RESEARCH_ERP=" + standin.baseUrl().toString().toUtf8()
                        + "\nMS_DB=" + QByteArray::fromStdString(standin.databaseName())
                        + "\nTOKEN_VERIFICATION_KEY=server_key.pem\nGOOGLE_DESKTOP_OAUTH_CLIENT_ID=velmora-desktop\n");
        storeSession();
    }

    // Signs in through the application's own client, which keeps the session in the keychain under
    // the application's name, where the program finds it.
    void storeSession()
    {
        auto config = std::make_shared<AppConfig>();
        config->load({{QString::fromLatin1(config_keys::kResearchErp), standin.baseUrl().toString()},
                      {QString::fromLatin1(config_keys::kDatabase), QString::fromStdString(standin.databaseName())},
                      {QString::fromLatin1(config_keys::kTokenVerificationKey), QString::fromUtf8(standin.publicKeyPem())}},
                     QString());
        const auto storage = std::make_shared<SecureStorageService>(std::make_shared<KeychainSecureStore>());
        const auto research = ResearchService::initialise({config, storage, nullptr});
        LoginParams login{QStringLiteral("amara@velmora.test"), Secret(QStringLiteral("Velmora-demo-2024"))};
        test::await(research->authClient().login(std::move(login)));
        if (!test::await(storage->getSession())) {
            qFatal("the session was not stored: is a Secret Service running (with-secret-service)?");
        }
    }
};

Stage* stage = nullptr;

void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess velmora;
        QByteArray output;
        QObject::connect(&velmora, &QProcess::readyRead, &velmora, [&] { output += velmora.readAll(); });
        QElapsedTimer clock;
        clock.start();
        stage->app.start(velmora, /*desktopBus=*/true);
        // The event loop runs while waiting: the stand-in in this process answers the program.
        const bool shown = test::waitUntil(
            [&] { return output.contains(kFirstFrame) || velmora.state() == QProcess::NotRunning; });
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        velmora.kill();
        velmora.waitForFinished();
        if (!shown || !output.contains(kFirstFrame)) {
            state.SkipWithError("the program did not show its window");
            std::fputs(output.constData(), stderr);
            return;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    velmora::Stage stage;
    velmora::stage = &stage;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
