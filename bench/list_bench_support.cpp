/*
 * Provides the window, clocks and frame loop that the list benchmarks run on. A benchmark shows a
 * ListWindow first, then either times one first paint or lets ScrollFrames gather frames over one
 * or more scrolls and report them at the end. Each measurement pairs wall-clock time with the
 * calling thread's processor time, which leaves out waiting and the work of other threads.
 */
#include "list_bench_support.h"

#include "core/common/widgets/paged_list_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <ctime>

namespace velmora::bench {

namespace {

// One frame of a brisk scroll: two wheel notches of the list.
constexpr int kFrameStep = 96;

} // namespace

double threadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

ListWindow::ListWindow()
{
    window.setAutoFillBackground(true);
    new ThemeController(&window, Brightness::light);
    AppLocalizations::provide(&window, lookupAppLocalizations(u"en"));
    window.resize(1200, 800);
    auto* column = new QVBoxLayout(&window);
    // Without margins the list fills the whole window.
    column->setContentsMargins(0, 0, 0, 0);
}

bool ListWindow::show(benchmark::State& state)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        // Marks the benchmark as skipped; the caller still has to return on false.
        state.SkipWithError("the window was never shown");
        return false;
    }
    return true;
}

void timeFirstPaint(benchmark::State& state, const std::function<void()>& start, const std::function<bool()>& painted)
{
    const double cpuStart = threadMillis();
    QElapsedTimer clock;
    clock.start();
    start();
    // Only painted ends this loop, so start must lead to a paint. The polling itself counts
    // towards the processor time.
    while (!painted()) {
        QCoreApplication::processEvents();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    // The library expects seconds: 25,000,000 ns gives 0.025 here and 25 in the counter.
    state.SetIterationTime(seconds);
    state.counters["first_paint_ms"] = seconds * 1000;
    state.counters["first_paint_cpu_ms"] = threadMillis() - cpuStart;
}

void ScrollFrames::scroll(PagedListView& list, bool eventsBetweenFrames, const std::function<void()>& afterFrame)
{
    QWidget* viewport = list.viewport();
    QScrollBar* bar = list.verticalScrollBar();
    // Going back to the top is painted before any clock starts, so a repeated scroll is not
    // charged for the jump.
    bar->setValue(0);
    viewport->repaint();
    QElapsedTimer clock;
    // The maximum is read again for each frame because it can change on the way. A steady 960
    // gives 11 frames, from 0 to 960.
    for (int value = 0; value <= bar->maximum(); value += kFrameStep) {
        const double cpuStart = threadMillis();
        clock.start();
        bar->setValue(value);
        if (eventsBetweenFrames) {
            QCoreApplication::processEvents();
        }
        // Unlike update, repaint draws before it returns, so the drawing falls inside the frame's
        // time.
        viewport->repaint();
        const double frame = double(clock.nsecsElapsed()) / 1e6;
        const double cpu = threadMillis() - cpuStart;
        worst_ = std::max(worst_, frame);
        total_ += frame;
        worstCpu_ = std::max(worstCpu_, cpu);
        totalCpu_ += cpu;
        ++frames_;
        if (afterFrame) {
            afterFrame();
        }
    }
}

void ScrollFrames::report(benchmark::State& state) const
{
    state.counters["worst_frame_ms"] = worst_;
    // With no frames the divisor is 1 and the mean is 0. Frames of 4, 6 and 20 ms give a mean of
    // 10 and a worst of 20.
    state.counters["mean_frame_ms"] = total_ / std::max(1, frames_);
    state.counters["worst_frame_cpu_ms"] = worstCpu_;
    state.counters["mean_frame_cpu_ms"] = totalCpu_ / std::max(1, frames_);
    state.counters["frames"] = frames_;
}

} // namespace velmora::bench
