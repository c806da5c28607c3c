// Start-up with a signed-in session already in the secure store: the real velmora program against
// the stand-in, timed from its launch to its first painted frame ("[Velmora] Main window shown: ...",
// which says what that frame shows) and to the greeting of home on screen ("[Home] Greeting shown").
// Each repetition is one launch; read the medians. Offscreen always; on a real X display too when
// DISPLAY is set. A last run reads the program's memory 10 s after home shows.
//
// The session lives in the real Secret Service, so run it inside a private keyring (and, for the X
// figures, on a virtual display):
//   tests/support/with-secret-service tests/support/with-x-display build/release/bin/velmora_startup_bench

#include "async.h"
#include "installed_app.h"
#include "standin_fixture.h"
#include "standin_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace velmora {
namespace {

const QByteArray kFirstFrame = "[Velmora] Main window shown: ";
const QByteArray kGreeting = "[Home] Greeting shown";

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
        test::storeDemoSession(standin);
    }
};

Stage* stage = nullptr;

// One launch, its output collected while this process's event loop runs (the stand-in in this
// process answers the program meanwhile), with the time each awaited line arrived.
class Launch {
public:
    explicit Launch(const QString& platform)
    {
        QObject::connect(&program_, &QProcess::readyRead, &program_, [this] {
            output_ += program_.readAll();
            for (auto& [line, at] : seen_) {
                if (at < 0 && output_.contains(line)) {
                    at = double(clock_.nsecsElapsed()) / 1e9;
                }
            }
        });
        clock_.start();
        stage->app.start(program_, /*desktopBus=*/true, platform);
    }
    ~Launch()
    {
        program_.kill();
        program_.waitForFinished();
    }

    // Seconds from the launch to `line`; negative when the program ended or never wrote it.
    double waitFor(const QByteArray& line)
    {
        seen_.try_emplace(line, output_.contains(line) ? double(clock_.nsecsElapsed()) / 1e9 : -1.0);
        test::waitUntil([&] { return seen_[line] >= 0 || program_.state() == QProcess::NotRunning; },
                        std::chrono::seconds(60));
        return seen_[line];
    }

    // What the first frame showed, as the program wrote it.
    QString firstFrame() const
    {
        const QRegularExpression shown(QRegularExpression::escape(QString::fromLatin1(kFirstFrame)) + QStringLiteral("(.*)"));
        return shown.match(QString::fromUtf8(output_)).captured(1).trimmed();
    }

    const QByteArray& output() const { return output_; }
    qint64 pid() const { return program_.processId(); }

private:
    QProcess program_;
    QByteArray output_;
    QElapsedTimer clock_;
    std::map<QByteArray, double> seen_;
};

void startUp(benchmark::State& state, const QString& platform)
{
    if (platform == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display: run it inside tests/support/with-x-display");
        return;
    }
    double firstFrame = 0;
    for (auto _ : state) {
        Launch launch(platform);
        firstFrame = launch.waitFor(kFirstFrame);
        const double greeting = launch.waitFor(kGreeting);
        if (firstFrame < 0 || greeting < 0) {
            state.SkipWithError("the program did not show home");
            std::fputs(launch.output().constData(), stderr);
            return;
        }
        // Home, or no page while the stored session is checked: never the signed-out pages.
        const QString shown = launch.firstFrame();
        if (shown != QLatin1String("no page yet") && shown != QLatin1String("/home")) {
            state.SkipWithError(("the first frame showed " + shown).toStdString().c_str());
            return;
        }
        state.SetIterationTime(greeting);
    }
    state.counters["first_frame_ms"] = firstFrame * 1000;
}

void BM_StartupToGreetingOffscreen(benchmark::State& state)
{
    startUp(state, QStringLiteral("offscreen"));
}

void BM_StartupToGreetingOnX(benchmark::State& state)
{
    startUp(state, QStringLiteral("xcb"));
}

// Kilobytes of one line of /proc/<pid>/status or smaps_rollup ("VmRSS:", "Pss:").
double kilobytes(qint64 pid, const char* file, const QByteArray& key)
{
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(file)));
    if (!proc.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : proc.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
        }
    }
    return -1;
}

// Resident and proportional memory 10 s after home shows, offscreen.
void BM_MemoryOnHome(benchmark::State& state)
{
    for (auto _ : state) {
        Launch launch(QStringLiteral("offscreen"));
        if (launch.waitFor(kGreeting) < 0) {
            state.SkipWithError("the program did not show home");
            return;
        }
        // The event loop keeps running: the stand-in answers whatever home asks meanwhile.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        state.counters["rss_mb"] = kilobytes(launch.pid(), "status", "VmRSS:") / 1024;
        state.counters["peak_rss_mb"] = kilobytes(launch.pid(), "status", "VmHWM:") / 1024;
        state.counters["pss_mb"] = kilobytes(launch.pid(), "smaps_rollup", "Pss:") / 1024;
    }
}

BENCHMARK(BM_StartupToGreetingOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToGreetingOnX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemoryOnHome)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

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
