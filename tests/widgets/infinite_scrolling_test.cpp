// The paged list driven against the stand-in server: its page loader reads "academic.study_field"
// 25 records a page, as a feature's repository would, and feeds the controller with the paging
// operations; the test scrolls, clicks and presses keys as a person would.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/pull_to_refresh_indicator.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_end_of_list_footer.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_scroll_button.h"
#include "core/common/widgets/v_skeleton.h"
#include "core/common/widgets/v_try_again.h"
#include "core/data/update_paging_controller.h"
#include "core/network/connection_checker_impl.h"
#include "core/services/research/api/database_client.h"

#include "async.h"
#include "fakes/fake_network_reachability.h"
#include "records/record_store.h"
#include "records/translated_text.h"
#include "research_testbed.h"
#include "themed_window.h"

#include <QCoro/QCoroTask>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ThemedWindow;

// A page of 25 rows at 56 each is 1400 high, well beyond the 600 of the test window. The first
// page therefore more than fills the view, and the next one is needed only after scrolling.
constexpr int kPageSize = 25;
constexpr int kRowHeight = 56;
// Records the test adds to the stand-in's own study fields.
constexpr int kAddedRecords = 90;

// The id carries the order and duplicate checks, since pages are requested in ascending id order.
// The name is only painted.
struct StudyField {
    qint64 id = 0;
    QString name;
};

// Tells the list how to show a record: a fixed height, which keeps the scroll arithmetic of the
// tests simple, and a painter call instead of a widget for each row.
VPagedRows<StudyField> fieldRows()
{
    return {.height = [](const StudyField&, int, int) { return kRowHeight; },
            .paint = [](QPainter& painter, const VPagedRowContext& row, const StudyField& field, int) {
                painter.setPen(row.theme.colors.onSurface);
                painter.drawText(row.rect, Qt::AlignVCenter | Qt::AlignLeft, field.name);
            }};
}

// Turns any failure into an empty result, so the caller handles success and error in one callback.
// The client is taken by reference and must outlive the task.
QCoro::Task<std::optional<Json>> readPage(DatabaseClient& database, int pageKey, int pageSize)
{
    // The paging key counts records while the query wants a page number, hence the division: key
    // 50 with 25 a page is page 2. Ordering by id keeps the pages from overlapping.
    RecordQuery query{.model = QStringLiteral("academic.study_field"),
                      .limit = pageSize,
                      .page = pageKey / pageSize,
                      .order = QStringLiteral("id asc"),
                      .specification = Json{{"name", Json::object()}}};
    try {
        co_return co_await database.getRecords(std::move(query));
    } catch (...) {
        co_return std::nullopt;
    }
}

// The owner of a list as a feature page is: the controller and the page loader over the server.
class FieldPages : public QObject {
public:
    // Only the client's address is kept, so the client must live longer than this object. A test
    // that wants the whole list in one request passes a large page size.
    FieldPages(DatabaseClient& database, int pageSize = kPageSize) : database_(&database), pageSize_(pageSize) {}

    // Starts a request and returns at once; the controller is updated later, from the event loop.
    // Tests therefore have to wait before they look at the items.
    void fetchPage(int pageKey)
    {
        // Recorded before the reply is known, so failed requests are in the list too and a retry
        // shows as the same key twice.
        requestedKeys.push_back(pageKey);
        // Passing this as the context ties the callback to the object's lifetime: a reply that
        // comes after its destruction is dropped.
        QCoro::connect(readPage(*database_, pageKey, pageSize_), this, [this, pageKey](std::optional<Json> reply) {
            if (!reply) {
                processPagingControllerError(controller, QStringLiteral("Something went wrong. Please try again."));
                return;
            }
            QList<StudyField> page;
            for (const Json& record : reply->at("records")) {
                page.append({record.at("id").get<qint64>(), QString::fromStdString(record.at("name").get<std::string>())});
            }
            // The page size and key go along with the rows, since the rows alone do not tell how
            // many were asked for or where they belong.
            updatePagingController(controller, page, pageSize_, pageKey);
        });
    }

    std::vector<qint64> ids() const
    {
        std::vector<qint64> ids;
        for (const StudyField& field : controller.items()) {
            ids.push_back(field.id);
        }
        return ids;
    }

    PagingController<StudyField> controller;
    std::vector<int> requestedKeys;
    int refreshes = 0;

private:
    DatabaseClient* database_;
    int pageSize_;
};

class InfiniteScrollingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bed.signInDemoUser();
        standin::RecordStore& store = bed.standin.server().records();
        for (int n = 1; n <= kAddedRecords; ++n) {
            const std::string number = std::to_string(n);
            // At 25 records a page, the 90 added ones alone need four requests, enough to test
            // scrolling through several pages.
            store.create("academic.study_field",
                         {{"name", standin::translatedText("Research area " + number, "Domaine de recherche " + number)}});
        }
        // Counted from the store because the server has study fields of its own besides the added
        // ones.
        total = int(store.all("academic.study_field").size());
    }

    // Replaces the two callbacks in the given options, so a test cannot set its own. Refreshing
    // only raises a counter here, which means that the reload of the first page has to come from
    // the list and its controller.
    VInfiniteScrolling* makeList(FieldPages& pages, VInfiniteScrollingOptions options = {})
    {
        options.fetchPage = [&pages](PageFetch request) { pages.fetchPage(request.pageKey); };
        options.onRefresh = [&pages] { ++pages.refreshes; };
        return window.add(new VInfiniteScrolling(pages.controller, fieldRows(), std::move(options), connectivity));
    }

    // Waits for an exact number of items. It returns at once when that number is already there, so
    // a test of reloading must first see the rows go.
    static bool settled(FieldPages& pages, int items)
    {
        return test::waitUntil([&] { return pages.controller.itemCount() == items; });
    }

    // Scrolls to the end of what is loaded, as a person dragging the scroll bar down would.
    static void scrollToEnd(VInfiniteScrolling* list)
    {
        QScrollBar* bar = list->listView()->verticalScrollBar();
        // The maximum covers only the rows loaded so far. Each new page raises it, so tests call
        // this again to go further.
        bar->setValue(bar->maximum());
    }

    test::ResearchTestbed bed;
    std::shared_ptr<test::FakeNetworkReachability> reachability = std::make_shared<test::FakeNetworkReachability>();
    // Members are built in the order they are declared, so this has to come after the test bed and
    // the reachability it is made from.
    AppInternetConnectionCubit connectivity{std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s), 50ms};
    // Declared after the objects its widgets use, and so destroyed before them.
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 600)};
    int total = 0;
};

TEST_F(InfiniteScrollingTest, PagesArriveInOrderWithoutDuplicatesAsTheUserScrolls)
{
    FieldPages pages(bed.service->databaseClient());
    auto* list = makeList(pages);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(settled(pages, kPageSize));
    EXPECT_EQ(pages.requestedKeys, std::vector<int>{0}) << "a screen of rows asks for no second page";
    EXPECT_EQ(list->placeholder(), nullptr);
    EXPECT_NE(list->footer()->findChild<VLoader*>(), nullptr) << "more to come: a spinner after the last row";

    // Each round scrolls once and waits for more items or for the end. The second condition is
    // needed because the last page can be empty, which leaves the count as it was. A timeout fails
    // the test instead of looping forever.
    while (pages.controller.status() != PagingStatus::completed) {
        const int before = pages.controller.itemCount();
        scrollToEnd(list);
        ASSERT_TRUE(test::waitUntil([&] {
            return pages.controller.itemCount() > before || pages.controller.status() == PagingStatus::completed;
        }));
    }

    std::vector<int> expectedKeys;
    // The bound is inclusive because a full last page does not yet show that the list has ended.
    // With 100 records the keys are 0, 25, 50, 75 and 100, the last returning nothing; with 110
    // they are the same five.
    for (int key = 0; key <= total; key += kPageSize) {
        expectedKeys.push_back(key);
    }
    EXPECT_EQ(pages.requestedKeys, expectedKeys) << "each page once, in order";
    const std::vector<qint64> ids = pages.ids();
    ASSERT_EQ(int(ids.size()), total);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // The sorted check lets equal neighbours through, so the size of the set is what rules out
    // duplicates.
    EXPECT_EQ(std::set<qint64>(ids.begin(), ids.end()).size(), ids.size()) << "no record twice";
    EXPECT_EQ(list->listView()->model()->rowCount(), total + 1) << "one row per record and the footer's";
    ASSERT_NE(list->footer()->findChild<VEndOfListFooter*>(), nullptr);
    EXPECT_EQ(list->footer()->findChild<VEndOfListFooter*>()->title()->text(), "All caught up!");
}

TEST_F(InfiniteScrollingTest, AFailedFirstPageShowsTheRetryViewWhichLoadsItAgain)
{
    FieldPages pages(bed.service->databaseClient());
    // Stopped before the list is created, so that its very first request fails.
    bed.standin.stop();
    auto* list = makeList(pages, {.showSkeleton = true});
    ASSERT_TRUE(window.showReady());
    EXPECT_NE(qobject_cast<VSkeleton*>(list->placeholder()), nullptr) << "the skeleton while the first page loads";
    ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<VTryAgain*>(list->placeholder()) != nullptr; }));
    EXPECT_FALSE(list->listView()->isVisible());

    bed.standin.start();
    auto* retry = qobject_cast<VTryAgain*>(list->placeholder());
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(pages, kPageSize));
    // Key 0 appears twice, once for the failed request and once for the retry.
    EXPECT_EQ(pages.requestedKeys, (std::vector<int>{0, 0}));
    EXPECT_EQ(pages.refreshes, 1) << "the retry of a first page is a refresh";
    EXPECT_TRUE(list->listView()->isVisible());
    EXPECT_EQ(list->placeholder(), nullptr);
}

// A failure after the first page must not cost the user the rows already loaded. The retry sits in
// the footer and repeats only the failed key.
TEST_F(InfiniteScrollingTest, AFailedLaterPageKeepsTheListAndOffersARetryAtTheEnd)
{
    FieldPages pages(bed.service->databaseClient());
    auto* list = makeList(pages);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(settled(pages, kPageSize));

    bed.standin.stop();
    scrollToEnd(list);
    ASSERT_TRUE(test::waitUntil([&] { return pages.controller.status() == PagingStatus::subsequentPageError; }));
    EXPECT_EQ(pages.controller.itemCount(), kPageSize) << "the listed records stay";
    EXPECT_TRUE(list->listView()->isVisible());
    // The footer can be null, so it is tested before it is searched. The wait is separate from the
    // one on the status because the widget may follow the controller later.
    ASSERT_TRUE(test::waitUntil([&] { return list->footer() && list->footer()->findChild<VTryAgain*>(); }));

    bed.standin.start();
    // The retry comes after the last row, so it is scrolled into view before the mouse click.
    scrollToEnd(list);
    QTest::mouseClick(list->footer()->findChild<VTryAgain*>()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(pages, 2 * kPageSize));
    EXPECT_EQ(pages.requestedKeys, (std::vector<int>{0, 25, 25}));
    EXPECT_EQ(pages.refreshes, 0) << "a later page is asked again, the list is not started over";
}

TEST_F(InfiniteScrollingTest, RefreshByF5OrByPullingPastTheTopStartsOver)
{
    FieldPages pages(bed.service->databaseClient());
    auto* list = makeList(pages);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(settled(pages, kPageSize));
    // Focused first: focusing may make the first row current, and so scroll to it.
    list->listView()->setFocus();
    scrollToEnd(list);
    ASSERT_TRUE(settled(pages, 2 * kPageSize));
    QScrollBar* bar = list->listView()->verticalScrollBar();
    ASSERT_GT(bar->value(), 0);

    QTest::keyClick(list->listView(), Qt::Key_F5);
    // Seeing the count at 0 also makes the next wait meaningful, as the old rows can no longer
    // satisfy it.
    EXPECT_EQ(pages.controller.itemCount(), 0) << "the rows go at once";
    EXPECT_EQ(pages.refreshes, 1);
    EXPECT_EQ(bar->value(), 0) << "a list started over shows its start";
    ASSERT_TRUE(settled(pages, kPageSize));
    // Gives an unwanted request for a second page the chance to be made, so the exact list of keys
    // below can catch it.
    QCoreApplication::processEvents();
    EXPECT_EQ(pages.requestedKeys, (std::vector<int>{0, 25, 0})) << "the first page does not reach the end";
    EXPECT_EQ(pages.ids().front(), 1) << "from the first record again";

    // The wheel turned up at the top: two notches pull without refreshing, the third refreshes.
    QWidget* viewport = list->listView()->viewport();
    ASSERT_EQ(bar->value(), 0);
    // Builds one wheel step by hand: 120 is a standard notch in Qt, and a positive value scrolls
    // up. It is sent to the viewport, where a real wheel event would arrive.
    const auto notch = [viewport] {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    notch();
    notch();
    EXPECT_EQ(pages.refreshes, 1);
    EXPECT_TRUE(list->pullIndicator()->isVisible());
    // Three notches make a full pull, so two of them stand at 2/3.
    EXPECT_NEAR(list->pullIndicator()->progress(), 2.0 / 3.0, 0.01);
    notch();
    EXPECT_EQ(pages.refreshes, 2);
    EXPECT_FALSE(list->pullIndicator()->isVisible()) << "the refresh is under way at once";
    ASSERT_TRUE(settled(pages, kPageSize));
    EXPECT_EQ(pages.requestedKeys, (std::vector<int>{0, 25, 0, 0}));
}

TEST_F(InfiniteScrollingTest, TheUpdateCheckRunsOnceThenCountsDownBeforeItMayRunAgain)
{
    // A page of 500 is larger than the whole list, so a single request completes it and the end
    // footer appears without scrolling through pages.
    FieldPages pages(bed.service->databaseClient(), 500);
    // The shorter tick makes the countdown quick: 10 steps of 100 ms take about one second instead
    // of ten.
    auto* list = makeList(pages, {.updateCheckTiming = {.settle = 50ms, .tick = 100ms, .cooldownSeconds = 10}});
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(settled(pages, total));
    ASSERT_EQ(pages.controller.status(), PagingStatus::completed);
    scrollToEnd(list);
    auto* footer = list->footer()->findChild<VEndOfListFooter*>();
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->checkButton()->isVisible());
    EXPECT_EQ(footer->checkButton()->text(), "Check for updates");

    // Every value the countdown takes, recorded as it changes, so a busy machine cannot hide one.
    PagedListUpdateCheck& check = list->updateCheck();
    std::vector<int> seen;
    QObject::connect(&check, &PagedListUpdateCheck::changed, &check, [&] { seen.push_back(check.countdownSeconds()); });
    QTest::mouseClick(footer->checkButton(), Qt::LeftButton);
    EXPECT_TRUE(check.isChecking());
    // The callback raises the same counter as a real refresh, so a second check that got through
    // would make it 2.
    check.run([&pages] { ++pages.refreshes; }); // a second press while it runs
    EXPECT_EQ(pages.refreshes, 1) << "one check";
    ASSERT_TRUE(settled(pages, total));

    // While it counts down, the footer offers only a disabled wait button with the seconds left, and
    // a press starts nothing.
    ASSERT_TRUE(test::waitUntil([&] { return check.countdownSeconds() > 0 && check.countdownSeconds() < 10; }));
    // Kept for the comparison with the button's text below. Nothing in between waits on the event
    // loop, so no tick should slip in.
    const int secondsLeft = check.countdownSeconds();
    scrollToEnd(list);
    // Looked up again because the list was started over and the earlier footer may have been
    // replaced.
    footer = list->footer()->findChild<VEndOfListFooter*>();
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->waitButton()->isVisible());
    EXPECT_FALSE(footer->waitButton()->isEnabled());
    EXPECT_EQ(footer->waitButton()->text(), QStringLiteral("Wait %1s").arg(secondsLeft));
    EXPECT_FALSE(footer->checkButton()->isVisible());
    check.run([&pages] { ++pages.refreshes; });
    EXPECT_EQ(pages.refreshes, 1) << "no check while counting down";

    // Counted down once a tick from 10, then the check is offered again.
    ASSERT_TRUE(test::waitUntil([&] { return check.canCheck(); }));
    // The first 0 is a change reported before the countdown starts, while the check is running.
    // Then come 10 down to 0, twelve values in all.
    EXPECT_EQ(seen, (std::vector<int>{0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(footer->checkButton()->isVisible());
    EXPECT_TRUE(footer->checkButton()->isEnabled());
}

TEST_F(InfiniteScrollingTest, TheScrollPositionSurvivesANewPage)
{
    FieldPages pages(bed.service->databaseClient());
    auto* list = makeList(pages);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(settled(pages, kPageSize));
    PagedListView* view = list->listView();
    QScrollBar* bar = view->verticalScrollBar();

    scrollToEnd(list);
    // The offset and the top row are noted straight after scrolling, before the wait lets the next
    // page arrive.
    const int offset = bar->value();
    const int topRow = view->indexAt(QPoint(10, 1)).row();
    ASSERT_GT(offset, 0);
    ASSERT_TRUE(settled(pages, 2 * kPageSize));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), offset);
    EXPECT_EQ(view->indexAt(QPoint(10, 1)).row(), topRow) << "the same record at the top";
    EXPECT_GT(bar->maximum(), offset) << "the new rows are below";
}

TEST_F(InfiniteScrollingTest, AnEmptyFirstPageShowsTheOwnersEmptyViewAndNoFooter)
{
    // The ids are collected in full by the lambda before unlink is called, so nothing is removed
    // from the records while they are being read.
    bed.standin.server().records().unlink("academic.study_field", [&] {
        standin::RecordIds ids;
        for (const Json& record : bed.standin.server().records().all("academic.study_field")) {
            ids.push_back(record.at("id").get<standin::RecordId>());
        }
        return ids;
    }());
    FieldPages pages(bed.service->databaseClient());
    auto* empty = new QLabel(QStringLiteral("No research areas yet"));
    // The builder hands over a label made beforehand, which lets the test check that the
    // placeholder is that very widget and not a similar one.
    auto* list = makeList(pages, {.noItemsFoundBuilder = [empty] { return empty; }});
    ASSERT_TRUE(window.showReady());
    // Waits for the status and not for a count of 0, which is already true before the first reply.
    ASSERT_TRUE(test::waitUntil([&] { return pages.controller.status() == PagingStatus::noItemsFound; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->placeholder(), empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(list->footer(), nullptr);
}

} // namespace
} // namespace velmora
