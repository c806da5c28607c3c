// The paged list with 10,000 live rows of varied heights, offscreen: the time from making the list to
// the first paint of its rows, and every frame of a scroll from the top to the bottom (the scroll bar
// moved, what the event loop has waiting run once, as between two frames of the application, then the
// window painted at once; rows made, handed on and measured on the way), with the worst and the mean
// frame by the wall clock and by the UI thread's own processor time, and the row widgets alive at most.

#include "list_bench_support.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/tokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace velmora {
namespace {

constexpr int kRows = 10'000;

long long rowsPainted = 0;
int rowsAlive = 0;

struct Message {
    int id;
    QString author;
    QString text;
};

QList<Message> conversation()
{
    static const QStringList sentences{
        QStringLiteral("The sampling frame leaves out the households without a fixed address."),
        QStringLiteral("Weighting by region brings the estimate back within two points of the census."),
        QStringLiteral("I would still report the unweighted figure in the appendix."),
        QStringLiteral("Could you send the questionnaire of the second wave?"),
        QStringLiteral("The response rate fell to sixty-one percent in the capital."),
        QStringLiteral("Let us meet on Thursday to go through the tables."),
    };
    QList<Message> list;
    list.reserve(kRows);
    for (int id = 0; id < kRows; ++id) {
        QStringList text;
        for (int n = 0; n <= id % 6; ++n) {
            text << sentences[(id + n) % sentences.size()];
        }
        list.append({id, id % 3 == 0 ? QStringLiteral("Research assistant") : QStringLiteral("Amina Diallo"),
                     text.join(u' ')});
    }
    return list;
}

// A message as a conversation shows one: the author, the text (selectable, wrapped) and two buttons.
class MessageRow final : public QWidget {
public:
    MessageRow()
        : author_(new VLabel(QString(), textTheme().labelLarge)), text_(new VLabel(QString(), textTheme().bodyMedium))
    {
        ++rowsAlive;
        text_->setWordWrap(true);
        text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceMd), int(tokens::spaceLg), int(tokens::spaceMd));
        column->setSpacing(int(tokens::spaceXs));
        column->addWidget(author_);
        column->addWidget(text_);
        auto* actions = new QHBoxLayout;
        actions->addWidget(new VTextButton(QStringLiteral("Copy"), [] {}));
        actions->addWidget(new VTextButton(QStringLiteral("Reply"), [] {}));
        actions->addStretch(1);
        column->addLayout(actions);
    }
    ~MessageRow() override { --rowsAlive; }

    void show(const Message& message)
    {
        author_->setText(message.author);
        text_->setText(message.text);
    }

protected:
    void paintEvent(QPaintEvent*) override { ++rowsPainted; }

private:
    VLabel* author_;
    VLabel* text_;
};

VLiveRows<Message, MessageRow> messageRows()
{
    return {.make = [] { return new MessageRow; },
            .bind = [](MessageRow& row, const Message& message, int) { row.show(message); }};
}

struct Scene : bench::ListWindow {
    Scene() { controller.appendLastPage(conversation()); }

    VInfiniteScrolling* makeList()
    {
        auto* list = new VInfiniteScrolling(controller, messageRows(), {.fetchPage = [](PageFetch) {}}, connectivity,
                                            &window);
        window.layout()->addWidget(list);
        return list;
    }

    PagingController<Message> controller;
};

void BM_LiveRowsFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene;
        if (!scene.show(state)) {
            return;
        }
        rowsPainted = 0;
        VInfiniteScrolling* list = nullptr;
        // Made, laid out, its rows made and measured, and painted: the first frame with rows in it.
        bench::timeFirstPaint(state, [&] { list = scene.makeList(); }, [] { return rowsPainted > 0; });
        state.counters["row_widgets"] = list->listView()->liveRowWidgetCount();
    }
}
BENCHMARK(BM_LiveRowsFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LiveRowsScrollTopToBottom(benchmark::State& state)
{
    Scene scene;
    VInfiniteScrolling* list = scene.makeList();
    if (!scene.show(state)) {
        return;
    }
    QCoreApplication::processEvents();
    bench::ScrollFrames frames;
    int mostAlive = 0;
    for (auto _ : state) {
        frames.scroll(*list->listView(), true, [&] { mostAlive = std::max(mostAlive, rowsAlive); });
    }
    frames.report(state);
    state.counters["content_px"] = list->listView()->verticalScrollBar()->maximum();
    state.counters["most_row_widgets"] = mostAlive;
}
BENCHMARK(BM_LiveRowsScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace velmora
