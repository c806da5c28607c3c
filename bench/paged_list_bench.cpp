// The paged list with 10,000 rows, offscreen: the time from making the list to its first paint, and
// every frame of a scroll from the top to the bottom (the scroll bar moved, then the window painted at
// once), with the worst and the mean frame as counters: by the wall clock, and by the UI thread's own
// processor time, which a busy machine's other work does not inflate.

#include "offscreen_list_scene.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace velmora {
namespace {

using bench::threadMillis;

constexpr int kRows = 10'000;
// One frame of a brisk scroll: two wheel notches of the list.
constexpr int kFrameStep = 96;

// Rows painted, so a run that paints nothing shows.
long long rowsPainted = 0;

struct Paper {
    int id;
    QString title;
    QString authors;
    QString date;
};

QList<Paper> papers()
{
    QList<Paper> list;
    list.reserve(kRows);
    for (int id = 1; id <= kRows; ++id) {
        list.append({id, QStringLiteral("Effects of sampling design on survey estimates, study %1").arg(id),
                     QStringLiteral("A. Moreau, K. Osei, L. Brandt and %1 others").arg(id % 7 + 1),
                     QStringLiteral("%1 Mar 2026").arg(id % 28 + 1)});
    }
    return list;
}

// A row as a feature draws one: a round initial, a bold title, a muted line and a date on the right.
VPagedRows<Paper> paperRows()
{
    return {.height = [](const Paper&, int, int) {
                static const int height = QFontMetrics(textTheme().titleSmall.font()).height() +
                                          QFontMetrics(textTheme().bodySmall.font()).height() + 28;
                return height;
            },
            .paint = [](QPainter& painter, const VPagedRowContext& row, const Paper& paper, int) {
                ++rowsPainted;
                const QRect r = row.rect.adjusted(16, 0, -16, 0);
                painter.setPen(Qt::NoPen);
                painter.setBrush(row.theme.colors.primaryContainer);
                painter.drawEllipse(QRect(r.left(), r.center().y() - 18, 36, 36));
                painter.setPen(row.theme.colors.onPrimaryContainer);
                painter.drawText(QRect(r.left(), r.center().y() - 18, 36, 36), Qt::AlignCenter, paper.title.left(1));
                const QRect text = r.adjusted(52, 12, -96, -12);
                static const QFont title = textTheme().titleSmall.font();
                static const QFont body = textTheme().bodySmall.font();
                painter.setFont(title);
                painter.setPen(row.theme.colors.onSurface);
                painter.drawText(text, Qt::AlignTop | Qt::AlignLeft, paper.title);
                painter.setFont(body);
                painter.setPen(row.theme.colors.onSurfaceVariant);
                painter.drawText(text, Qt::AlignBottom | Qt::AlignLeft, paper.authors);
                painter.drawText(r, Qt::AlignVCenter | Qt::AlignRight, paper.date);
            }};
}

// The window holding the list of 10,000 rows.
struct Scene : bench::ListWindow {
    Scene() { controller.appendLastPage(papers()); }

    VInfiniteScrolling* makeList()
    {
        auto* list = new VInfiniteScrolling(controller, paperRows(), {.fetchPage = [](PageFetch) {}}, connectivity, &window);
        window.layout()->addWidget(list);
        return list;
    }

    PagingController<Paper> controller;
};

void BM_PagedListFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene;
        scene.window.show();
        if (!QTest::qWaitForWindowExposed(&scene.window)) {
            state.SkipWithError("the window was never shown");
            return;
        }
        rowsPainted = 0;
        const double cpuStart = threadMillis();
        QElapsedTimer clock;
        clock.start();
        VInfiniteScrolling* list = scene.makeList();
        // Made, laid out and painted: the first frame with rows in it.
        while (rowsPainted == 0) {
            QCoreApplication::processEvents();
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["first_paint_ms"] = seconds * 1000;
        state.counters["first_paint_cpu_ms"] = threadMillis() - cpuStart;
        state.counters["rows"] = list->listView()->model()->rowCount();
    }
}
BENCHMARK(BM_PagedListFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PagedListScrollTopToBottom(benchmark::State& state)
{
    Scene scene;
    VInfiniteScrolling* list = scene.makeList();
    scene.window.show();
    if (!QTest::qWaitForWindowExposed(&scene.window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    QWidget* viewport = list->listView()->viewport();
    QScrollBar* bar = list->listView()->verticalScrollBar();
    viewport->repaint();
    double worst = 0;
    double total = 0;
    double worstCpu = 0;
    double totalCpu = 0;
    int frames = 0;
    for (auto _ : state) {
        bar->setValue(0);
        viewport->repaint();
        QElapsedTimer clock;
        for (int value = 0; value <= bar->maximum(); value += kFrameStep) {
            const double cpuStart = threadMillis();
            clock.start();
            bar->setValue(value);
            viewport->repaint();
            const double frame = double(clock.nsecsElapsed()) / 1e6;
            const double cpu = threadMillis() - cpuStart;
            worst = std::max(worst, frame);
            total += frame;
            worstCpu = std::max(worstCpu, cpu);
            totalCpu += cpu;
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = total / std::max(1, frames);
    state.counters["worst_frame_cpu_ms"] = worstCpu;
    state.counters["mean_frame_cpu_ms"] = totalCpu / std::max(1, frames);
    state.counters["frames"] = frames;
    state.counters["content_px"] = bar->maximum();
    state.counters["rows_painted"] = double(rowsPainted);
}
BENCHMARK(BM_PagedListScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
