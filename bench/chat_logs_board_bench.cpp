// The research progress board over an in-process stand-in: 200 progress notices pushed in a burst
// (each its own bus frame, all sent before the first is read), and every frame of the UI thread
// until the board has listed them all: the bus frames read in that turn of the event loop, the rows
// made with their entrance, the list following its end, the window painted. The worst and the
// mean frame as counters, by the wall clock and by the UI thread's own processor time.

#include "core/services/images/image_loader.h"
#include "features/chat/presentation/widgets/logs_board/chat_logs_board.h"

#include "async.h"
#include "bus/bus_hub.h"
#include "chat_room_testbed.h"
#include "themed_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

namespace velmora {
namespace {

constexpr int kNotices = 200;

double threadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Json progress(int number, qint64 channelId)
{
    static const char* const kContents[] = {"running_subquery_research", "added_source_url", "starting_research"};
    return Json{{"type", "logs"},
                {"content", kContents[number % 3]},
                {"output", "🔍 Running research for 'cohort studies, step " + std::to_string(number)
                               + "': **sources** from the registries and the *journals* of the field..."},
                {"metadata", nullptr},
                {"channel_id", channelId}};
}

void BurstOfProgressNotices(benchmark::State& bench)
{
    test::ChatRoomTestbed bed;
    const qint64 channel = bed.botChannel();
    test::await(bed.socket->connect());
    if (!test::waitUntil([&bed] { return bed.standin.server().bus().connectionCount(bed.partnerId) > 0; })) {
        bench.SkipWithError("the bus never connected");
        return;
    }
    QTemporaryDir cache;
    auto images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = bed.service, .cacheFolder = cache.path()});
    double worst = 0;
    double worstCpu = 0;
    double total = 0;
    double totalCpu = 0;
    int frames = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
        auto* board = window.add(new ChatLogsBoard({.socket = bed.socket, .images = images, .channelId = channel}, nullptr, false));
        if (!window.showReady()) {
            bench.SkipWithError("the window was never shown");
            return;
        }
        // The board takes the frame current when it is made: the previous burst's last notice.
        const std::size_t expected = board->logs().logs().size() + kNotices;
        for (int number = 0; number < kNotices; ++number) {
            bed.standin.pushNotification(bed.partnerId, "research/logs", progress(number, channel));
        }
        bench.ResumeTiming();
        while (board->logs().logs().size() < expected || board->hasPendingRows()) {
            QElapsedTimer clock;
            clock.start();
            const double cpuStart = threadMillis();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const double wall = double(clock.nsecsElapsed()) / 1e6;
            const double cpu = threadMillis() - cpuStart;
            worst = std::max(worst, wall);
            worstCpu = std::max(worstCpu, cpu);
            total += wall;
            totalCpu += cpu;
            ++frames;
        }
        bench.PauseTiming();
        if (std::size_t(board->rowCount()) != expected) {
            bench.SkipWithError("a notice got no row");
            return;
        }
        bench.ResumeTiming();
    }
    bench.counters["worst_frame_ms"] = worst;
    bench.counters["worst_frame_cpu_ms"] = worstCpu;
    bench.counters["mean_frame_ms"] = frames ? total / frames : 0;
    bench.counters["mean_frame_cpu_ms"] = frames ? totalCpu / frames : 0;
    bench.counters["frames"] = double(frames) / double(bench.iterations());
}
BENCHMARK(BurstOfProgressNotices)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
