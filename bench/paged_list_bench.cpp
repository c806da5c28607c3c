// The paged list with 10,000 rows, offscreen: the time from making the list to its first paint, and
// every frame of a scroll from the top to the bottom (the scroll bar moved, then the window painted at
// once), with the worst and the mean frame as counters: by the wall clock, and by the UI thread's own
// processor time, which a busy machine's other work does not inflate.

#include "list_bench_support.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>


namespace velmora {
namespace {

constexpr int kRows = 10'000;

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
        if (!scene.show(state)) {
            return;
        }
        rowsPainted = 0;
        VInfiniteScrolling* list = nullptr;
        // Made, laid out and painted: the first frame with rows in it.
        bench::timeFirstPaint(state, [&] { list = scene.makeList(); }, [] { return rowsPainted > 0; });
        state.counters["rows"] = list->listView()->model()->rowCount();
    }
}
BENCHMARK(BM_PagedListFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PagedListScrollTopToBottom(benchmark::State& state)
{
    Scene scene;
    VInfiniteScrolling* list = scene.makeList();
    if (!scene.show(state)) {
        return;
    }
    bench::ScrollFrames frames;
    for (auto _ : state) {
        frames.scroll(*list->listView(), false);
    }
    frames.report(state);
    state.counters["content_px"] = list->listView()->verticalScrollBar()->maximum();
    state.counters["rows_painted"] = double(rowsPainted);
}
BENCHMARK(BM_PagedListScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velmora

