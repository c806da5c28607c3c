#pragma once

// What the list benchmarks share: the UI thread's own processor time, a connectivity holder that
// never reports, a themed window of the list benchmarks' size, the timing of a first paint and of the
// frames of a scroll from the top to the bottom. Their main is list_bench_main.cpp.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/network/connection_checker.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace velmora {
class PagedListView;
}

namespace velmora::bench {

// The processor time of the calling thread, in milliseconds.
double threadMillis();

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// A themed window 1200 × 800 with a column for the list.
struct ListWindow {
    ListWindow();

    // Shows the window and waits until it is exposed; false (the benchmark skipped) when it never is.
    bool show(benchmark::State& state);

    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), std::chrono::milliseconds(0)};
    QWidget window;
};

// Runs `start`, then the event loop until `painted`: the iteration's time, and the counters
// first_paint_ms and first_paint_cpu_ms.
void timeFirstPaint(benchmark::State& state, const std::function<void()>& start, const std::function<bool()>& painted);

// The frames of scrolls from the top to the bottom of a list, two wheel notches a frame.
class ScrollFrames {
public:
    // One scroll: each frame the scroll bar moved, what the event loop has waiting run once when
    // `eventsBetweenFrames` (as between two frames of the application), then the list painted at once.
    // The bar's end may move as rows are measured on the way: the scroll goes on until it is reached.
    // `afterFrame`, when given, runs after each frame (outside its time).
    void scroll(PagedListView& list, bool eventsBetweenFrames, const std::function<void()>& afterFrame = {});
    // worst_frame_ms, mean_frame_ms and their processor times, and frames.
    void report(benchmark::State& state) const;

private:
    double worst_ = 0;
    double total_ = 0;
    double worstCpu_ = 0;
    double totalCpu_ = 0;
    int frames_ = 0;
};

} // namespace velmora::bench
