// The paged list's own behaviour, over a controller the test feeds directly: the scroll button,
// the reversed list, the side insets, the owner's end view, the retry without a next page, rows
// inserted without a reset, and the list going away while its update check settles.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_end_of_list_footer.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_scroll_button.h"
#include "core/common/widgets/v_try_again.h"
#include "core/network/connection_checker.h"

#include "async.h"
#include "themed_window.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ThemedWindow;

// Fixed, so scroll offsets in the tests convert straight to rows: 100 rows make 4000 px of list in
// a window 600 high, while five rows make 200 and leave it partly empty.
constexpr int kRowHeight = 40;

// No status is ever delivered: the retry views read as online.
class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// Both ends are included: numbers(1, 30) holds 30 items, and item n sits at index n - 1. A from
// above to gives an empty list.
QList<int> numbers(int from, int to)
{
    QList<int> list;
    for (int n = from; n <= to; ++n) {
        list.append(n);
    }
    return list;
}

struct Owner {
    PagingController<int> controller;
    std::vector<int> requested;
    std::vector<int> tapped;
};

// Builds the list in the window over the owner's controller. The fetch set here replaces one given
// in the options and only records the page key. No page arrives by itself, so the controller's
// items change only when a test changes them.
VInfiniteScrolling* makeList(ThemedWindow& window, Owner& owner, AppInternetConnectionCubit& connectivity,
                             VInfiniteScrollingOptions options = {})
{
    options.fetchPage = [&owner](PageFetch request) { owner.requested.push_back(request.pageKey); };
    VPagedRows<int> rows{.height = [](const int&, int, int) { return kRowHeight; },
                         .paint = [](QPainter& painter, const VPagedRowContext& row, const int& n, int) {
                             painter.drawText(row.rect, Qt::AlignVCenter, QString::number(n));
                         },
                         .onTap = [&owner](const int& n, int) { owner.tapped.push_back(n); }};
    return window.add(new VInfiniteScrolling(owner.controller, std::move(rows), std::move(options), connectivity));
}

class PagedListTest : public ::testing::Test {
protected:
    // Declared before the window, so it is destroyed after it and the lists in the window can
    // refer to it for their whole life.
    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), 0ms};
    // French is what the expected texts depend on, such as "Revenir en haut" for the scroll
    // button.
    ThemedWindow window{Brightness::dark, QStringLiteral("fr"), QSize(900, 600)};
    Owner owner;
};

TEST_F(PagedListTest, TheScrollButtonShowsFrom200AwayAndTakesTheListBackToItsStart)
{
    owner.controller.appendLastPage(numbers(1, 100));
    auto* list = makeList(window, owner, connectivity, {.scrollButtonBottom = 100});
    ASSERT_TRUE(window.showReady());
    QScrollBar* bar = list->listView()->verticalScrollBar();
    VScrollButton* button = list->scrollButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->pointsDown());

    // Both sides of the limit: 199 still hides the button and exactly 200 shows it. The later step
    // back to 150 hides it again, so having been shown once does not keep it up.
    bar->setValue(199);
    EXPECT_FALSE(button->isVisible());
    bar->setValue(200);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(test::accessibleName(button), "Revenir en haut");
    // The disc is in the button's coordinates, so it is moved by the button's position into the
    // list's. QRect's right() and bottom() name the last pixel inside, hence the extra - 1: in a
    // list 600 high, a bottom() of 499 leaves 600 - 499 - 1 = 100.
    const QRect disc = button->disc().toRect().translated(button->pos());
    EXPECT_EQ(list->width() - disc.right() - 1, VInfiniteScrolling::kScrollButtonRight);
    EXPECT_EQ(list->height() - disc.bottom() - 1, 100);
    bar->setValue(150);
    EXPECT_FALSE(button->isVisible());

    bar->setValue(1500);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->disc().center().toPoint());
    // Waited for with the event loop running, so the way back to 0 may take several steps.
    ASSERT_TRUE(test::waitUntil([bar] { return bar->value() == 0; }));
    EXPECT_FALSE(button->isVisible());
}

TEST_F(PagedListTest, WithHideScrollButtonThereIsNone)
{
    owner.controller.appendLastPage(numbers(1, 100));
    auto* list = makeList(window, owner, connectivity, {.hideScrollButton = true});
    ASSERT_TRUE(window.showReady());
    // Well past the 200 at which the button would show, so the null comes from the option and not
    // from the scroll position.
    list->listView()->verticalScrollBar()->setValue(2000);
    EXPECT_EQ(list->scrollButton(), nullptr);
}

TEST_F(PagedListTest, AReversedListStartsAtTheBottomAndKeepsItsPlaceAsOlderRowsComeInAbove)
{
    // 30 rows are 1200 px, twice the window's height, so there is something to scroll. The second
    // argument is the next page's key, which leaves the list open for more.
    owner.controller.appendPage(numbers(1, 30), 30);
    auto* list = makeList(window, owner, connectivity, {.reverse = true, .enablePullToRefresh = false});
    ASSERT_TRUE(window.showReady());
    PagedListView* view = list->listView();
    QScrollBar* bar = view->verticalScrollBar();
    // Before the rows are laid out both value and maximum can be 0, and the comparison that
    // follows would pass without showing anything.
    ASSERT_TRUE(test::waitUntil([bar] { return bar->maximum() > 0; }));
    EXPECT_EQ(bar->value(), bar->maximum()) << "the first item at the bottom, in view";
    // Looks 2 px above the viewport's lower edge. The role gives the item's index in the
    // controller, which in a reversed list is not the view's row.
    const QModelIndex bottom = view->indexAt(QPoint(10, view->viewport()->height() - 2));
    EXPECT_EQ(bottom.data(PagedListModel::ItemIndexRole).toInt(), 0);

    // 300 up from the bottom: the button shows and points down.
    bar->setValue(bar->maximum() - 300);
    ASSERT_TRUE(list->scrollButton()->isVisible());
    EXPECT_TRUE(list->scrollButton()->pointsDown());
    // Remembered as a controller index because older items are appended after the existing ones:
    // 31 to 60 take indexes 30 to 59, and the item seen here keeps its own.
    const int itemAtTop = view->indexAt(QPoint(10, 5)).data(PagedListModel::ItemIndexRole).toInt();
    owner.controller.appendPage(numbers(31, 60), 60);
    // More than 60 means all the items and at least one further row are in the model.
    ASSERT_TRUE(test::waitUntil([&] { return view->model()->rowCount() > 60; }));
    QCoreApplication::processEvents();
    // The distance is measured from the bottom. The 30 new rows add 1200 px above, so the bar's
    // value has to grow with its maximum for this to stay at 300.
    EXPECT_EQ(view->offsetFromStart(), 300);
    EXPECT_EQ(view->indexAt(QPoint(10, 5)).data(PagedListModel::ItemIndexRole).toInt(), itemAtTop)
        << "older rows came in above without moving the ones in view";

    QTest::mouseClick(list->scrollButton(), Qt::LeftButton, {}, list->scrollButton()->disc().center().toPoint());
    ASSERT_TRUE(test::waitUntil([bar] { return bar->value() == bar->maximum(); })) << "back to the bottom";
}

TEST_F(PagedListTest, AWideWindowCentresAnEightHundredColumn)
{
    owner.controller.appendLastPage(numbers(1, 5));
    auto* list = makeList(window, owner, connectivity);
    // Without the margins the list takes the whole width of the window, so the resizes below set
    // the list's width directly.
    window.column->setContentsMargins(0, 0, 0, 0);
    window.resize(1200, 600);
    ASSERT_TRUE(window.showReady());
    PagedListView* view = list->listView();
    EXPECT_EQ(view->contentWidth(), 800);
    // Worked out from the viewport, not the window, so a scroll bar taking width does not matter.
    // A viewport of 1200 gives (1200 - 800) / 2 = 200.
    EXPECT_EQ(view->sideInset(), (view->viewport()->width() - 800) / 2);
    window.resize(799, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->sideInset(), 16) << "a narrow list keeps its rows 16 in from its sides";
}

TEST_F(PagedListTest, TheOwnersEndViewReplacesTheUpdateCheck)
{
    owner.controller.appendLastPage(numbers(1, 3));
    auto* end = new QLabel(QStringLiteral("Début de la conversation"));
    auto* list = makeList(window, owner, connectivity, {.noMoreItemsBuilder = [end] { return end; }});
    ASSERT_TRUE(window.showReady());
    ASSERT_NE(list->footer(), nullptr);
    // The very widget the builder returned, not a copy of its text. It was created without a
    // parent, so finding it here also shows that the footer adopted it.
    EXPECT_EQ(list->footer()->findChild<QLabel*>(), end);
    EXPECT_EQ(list->footer()->findChild<VEndOfListFooter*>(), nullptr);
}

TEST_F(PagedListTest, WithoutTheUpdateCheckAFullListEndsWithNothing)
{
    owner.controller.appendLastPage(numbers(1, 3));
    auto* list = makeList(window, owner, connectivity, {.showCheckForUpdates = false});
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(list->footer(), nullptr);
    // Three items and no row for a footer; a list with a footer has one row more than its items.
    EXPECT_EQ(list->listView()->model()->rowCount(), 3);
}

TEST_F(PagedListTest, TheRetryOfALaterPageAsksNothingWithoutANextKey)
{
    // The order matters: the last page leaves items but no next key, and the error then comes on
    // top of them. That makes it a later page's failure, shown in the footer.
    owner.controller.appendLastPage(numbers(1, 3));
    owner.controller.setError(QStringLiteral("Connection refused"));
    auto* list = makeList(window, owner, connectivity);
    ASSERT_TRUE(window.showReady());
    auto* retry = list->footer()->findChild<VTryAgain*>();
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(owner.requested.empty());
}

TEST_F(PagedListTest, ANewPageInsertsRowsAndAClickOrEnterTapsARow)
{
    owner.controller.appendPage(numbers(1, 5), 5);
    auto* list = makeList(window, owner, connectivity);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] { return owner.requested == std::vector<int>{5}; }))
        << "five rows do not fill the screen: the next page is asked for";
    // Set up after the first request has settled, so they count only what the second page causes.
    QSignalSpy resets(list->listView()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list->listView()->model(), &QAbstractItemModel::rowsInserted);
    owner.controller.appendLastPage(numbers(6, 8));
    EXPECT_EQ(resets.count(), 0);
    ASSERT_GE(inserts.count(), 1);
    // The signal's arguments are parent, first and last. Items 6 to 8 follow rows 0 to 4, so they
    // take rows 5 to 7.
    EXPECT_EQ(inserts.at(0).at(1).toInt(), 5);
    EXPECT_EQ(inserts.at(0).at(2).toInt(), 7);
    QCoreApplication::processEvents();

    PagedListView* view = list->listView();
    // y is 40 + 20 = 60, the middle of the second row, which holds number 2. Down then moves on
    // from that row to number 3.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, kRowHeight + kRowHeight / 2));
    EXPECT_EQ(owner.tapped, std::vector<int>{2});
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(owner.tapped, (std::vector<int>{2, 3})) << "the click made the second row current";
}

TEST_F(PagedListTest, EditsInPlaceKeepThePaintedRowsInViewWhereTheyWere)
{
    owner.controller.appendPage(numbers(1, 100), 100);
    auto* list = makeList(window, owner, connectivity);
    ASSERT_TRUE(window.showReady());
    PagedListView* view = list->listView();
    // 30 * 40 + 10 = 1210 leaves row 30 cut by 10 px at the top: y = 1 falls on number 31 and y =
    // 200 on number 36. A partly hidden row shows shifts that a row boundary could hide.
    view->verticalScrollBar()->setValue(30 * kRowHeight + 10);
    // Uses the view's row as the controller's index, which holds only for a list that is not
    // reversed. The point must lie on an item's row, since an invalid index has row -1.
    const auto numberAt = [&](int y) { return owner.controller.items().at(view->indexAt(QPoint(10, y)).row()); };
    const int top = numberAt(1);
    const int below = numberAt(5 * kRowHeight);

    // Four rows above the view are 160 px, so the scroll position must move by as much for the
    // same numbers to stay put.
    owner.controller.insertAtStart(numbers(1001, 1004));
    EXPECT_EQ(numberAt(1), top);
    EXPECT_EQ(numberAt(5 * kRowHeight), below);
    EXPECT_EQ(view->model()->rowCount(), 104 + 1) << "the rows and the footer's";

    // Items are named by their value here, not by position. The view now starts at row 34 and
    // shows about 15 rows, so 1003 goes from above it to index 60 below it, and removing 1 takes
    // away a second row above.
    ASSERT_TRUE(owner.controller.move(Json(1003), 60));
    ASSERT_TRUE(owner.controller.remove(Json(1)));
    EXPECT_EQ(numberAt(1), top) << "rows going from above the view move nothing in it";
    EXPECT_EQ(numberAt(5 * kRowHeight), below);
}

TEST_F(PagedListTest, AListGoneDuringTheUpdateChecksWaitStartsNoCountdown)
{
    owner.controller.appendLastPage(numbers(1, 3));
    // The 100 ms settle time leaves room to delete the list before the countdown. The guarded
    // pointers turn null on deletion, so the test can ask whether the check is gone.
    QPointer<VInfiniteScrolling> list =
        makeList(window, owner, connectivity, {.updateCheckTiming = {.settle = 100ms, .tick = 10ms}});
    ASSERT_TRUE(window.showReady());
    QPointer<PagedListUpdateCheck> check = &list->updateCheck();
    auto* footer = list->footer()->findChild<VEndOfListFooter*>();
    QTest::mouseClick(footer->checkButton(), Qt::LeftButton);
    EXPECT_TRUE(check->isChecking());
    ASSERT_TRUE(test::waitUntil([&] { return owner.requested == std::vector<int>{0}; }))
        << "the check started the list over";
    delete list.data();
    EXPECT_TRUE(check.isNull()) << "the check and its timers went with the list";
    // Twice the settle time, so a timer that outlived the list would have fired by now.
    QTest::qWait(200);
    EXPECT_EQ(owner.requested, std::vector<int>{0});
}

} // namespace
} // namespace velmora
