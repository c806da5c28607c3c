// The notification centre's list with 5,000 notifications, offscreen: grouping them by day, and the
// time from making the list of their day groups to its first paint.

#include "list_bench_support.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "features/notification/presentation/notification_groups.h"
#include "features/notification/presentation/widgets/notification_cards.h"

#include <QLayout>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace velmora {
namespace {

constexpr int kNotifications = 5'000;

// "Now" in a zone with clock changes, as a person's own: every day is found in it.
const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0), QTimeZone("Europe/Paris"));

// Newest first, a few an hour apart, as a person gathers them over the years.
std::vector<Message> notifications()
{
    std::vector<Message> list;
    list.reserve(kNotifications);
    for (int i = 0; i < kNotifications; ++i) {
        Message message;
        message.id = kNotifications - i;
        message.subject = QStringLiteral("Order S%1 received").arg(10'000 + i);
        message.body = QStringLiteral("<p>We received your order <b>S%1</b>. We will keep you posted as it moves on.</p>").arg(i);
        const QString date = kNow.addSecs(-3LL * 3600 * i - 300).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        message.createDate = date;
        message.writeDate = date;
        message.author = MessageAuthor{.id = 3, .name = QStringLiteral("Velmora")};
        list.push_back(std::move(message));
    }
    return list;
}

void BM_NotificationGrouping(benchmark::State& state)
{
    const std::vector<Message> list = notifications();
    std::size_t groups = 0;
    for (auto _ : state) {
        groups = groupMessagesByDate(list, kNow).size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_NotificationGrouping)->Unit(benchmark::kMillisecond);

void BM_NotificationListFirstPaint(benchmark::State& state)
{
    const std::vector<Message> list = notifications();
    for (auto _ : state) {
        bench::ListWindow scene;
        if (!scene.show(state)) {
            return;
        }
        PagingController<NotificationGroup> controller;
        NotificationCards cards({.images = nullptr, .serverBaseUrl = {}, .now = [] { return kNow; }, .clock = nullptr});
        // Grouped, made, laid out and painted: the first frame with cards in it.
        bench::timeFirstPaint(
            state,
            [&] {
                addNotificationPage(controller, groupMessagesByDate(list, kNow), true);
                auto* view = new VInfiniteScrolling(controller, cards.rows(), {.fetchPage = [](PageFetch) {}},
                                                    scene.connectivity, &scene.window);
                cards.setView(view->listView()->viewport());
                scene.window.layout()->addWidget(view);
            },
            [&] { return cards.cardsShown() > 0; });
        state.counters["groups"] = controller.itemCount();
        state.counters["cards_drawn"] = double(cards.cardsShown());
    }
}
BENCHMARK(BM_NotificationListFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace velmora

