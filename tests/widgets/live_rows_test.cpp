// The paged list with live rows: real widgets (a message with its text and a Reply button) made for
// the rows near the view and handed on as the list scrolls (those in view at once, the others in the
// turns after), the rows' own heights, the edits of the controller in place, the reversed list, and
// the keys over rows and into a row's controls.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/network/connection_checker.h"

#include "async.h"
#include "themed_window.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ThemedWindow;

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

struct Message {
    int id = 0;
    QString text;
};

QList<Message> messages(int from, int to)
{
    QList<Message> list;
    for (int id = from; id <= to; ++id) {
        list.append({id, QStringLiteral("Message %1").arg(id)});
    }
    return list;
}

// A message as a row: its text, selectable, over a Reply button, with room below that varies from one
// message to the next so the rows' heights do. Counts the rows alive and the times a row is measured.
class MessageRow final : public QWidget {
public:
    static inline int alive = 0;
    static inline int measured = 0;

    explicit MessageRow(std::vector<int>& replies)
        : text_(new QLabel), reply_(new VElevatedButton(QStringLiteral("Reply"), [this, &replies] { replies.push_back(id_); }))
    {
        ++alive;
        text_->setWordWrap(true);
        text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(8, 8, 8, 8);
        column->addWidget(text_);
        column->addWidget(reply_);
    }
    ~MessageRow() override { --alive; }

    void show(const Message& message)
    {
        id_ = message.id;
        text_->setText(message.text);
        layout()->setContentsMargins(8, 8, 8, 8 + message.id % 5 * 12);
    }

    int heightForWidth(int width) const override
    {
        ++measured;
        return QWidget::heightForWidth(width);
    }

    int id() const { return id_; }
    QLabel* text() const { return text_; }
    VElevatedButton* reply() const { return reply_; }

private:
    int id_ = 0;
    QLabel* text_;
    VElevatedButton* reply_;
};

struct Owner {
    PagingController<Message> controller;
    std::vector<int> replies;
    std::vector<int> opened;
    // Items shown in a row widget.
    int bound = 0;
};

class LiveRowsTest : public ::testing::Test {
protected:
    VInfiniteScrolling* makeList(VInfiniteScrollingOptions options = {})
    {
        options.fetchPage = [](PageFetch) {};
        options.showCheckForUpdates = false;
        VLiveRows<Message, MessageRow> rows{
            .make = [this] { return new MessageRow(owner.replies); },
            .bind = [this](MessageRow& row, const Message& message, int) {
                ++owner.bound;
                row.show(message);
            },
            .onTap = [this](const Message& message, int) { owner.opened.push_back(message.id); }};
        list = window.add(new VInfiniteScrolling(owner.controller, std::move(rows), std::move(options), connectivity));
        list->setMinimumHeight(480);
        view = list->listView();
        return list;
    }

    MessageRow* rowOf(int item) const { return static_cast<MessageRow*>(view->liveRowWidget(item)); }

    // Whether every item from `first` to `last` has its row widget.
    bool haveWidgets(int first, int last) const
    {
        for (int item = first; item <= last; ++item) {
            if (!rowOf(item)) {
                return false;
            }
        }
        return true;
    }

    // Where each message in view is drawn: its id and its top.
    std::map<int, int> topsInView() const
    {
        std::map<int, int> tops;
        for (const PlacedRow& row : view->rowsInView()) {
            tops[owner.controller.items().at(row.item).id] = row.rect.top();
        }
        return tops;
    }

    // One turn of the wheel by `notches` over the list.
    void wheel(int notches) const
    {
        QWidget* viewport = view->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), 0ms};
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 600)};
    Owner owner;
    VInfiniteScrolling* list = nullptr;
    PagedListView* view = nullptr;
};

TEST_F(LiveRowsTest, TenThousandRowsScrollFromTheNewestToTheOldestWithAFewHundredRowWidgets)
{
    owner.controller.appendLastPage(messages(0, 9'999));
    makeList({.reverse = true, .enablePullToRefresh = false});
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();
    ASSERT_EQ(view->offsetFromStart(), 0);
    ASSERT_FALSE(view->rowsInView().empty());
    EXPECT_EQ(view->rowsInView().back().item, 0) << "the newest message at the bottom";

    QScrollBar* bar = view->verticalScrollBar();
    int peak = MessageRow::alive;
    int turns = 0;
    while (bar->value() > bar->minimum() && turns < 20'000) {
        wheel(3);
        ++turns;
        peak = std::max(peak, MessageRow::alive);
        if (turns % 25 != 0) {
            continue;
        }
        // Every row in view is shown in its own widget, at the height it asked for, one under another.
        const std::vector<PlacedRow> rows = view->rowsInView();
        for (std::size_t n = 0; n < rows.size(); ++n) {
            MessageRow* row = rowOf(rows[n].item);
            ASSERT_NE(row, nullptr) << "item " << rows[n].item;
            ASSERT_TRUE(row->isVisible());
            ASSERT_EQ(row->id(), owner.controller.items().at(rows[n].item).id);
            ASSERT_EQ(row->geometry(), rows[n].rect);
            ASSERT_EQ(rows[n].rect.height(), row->heightForWidth(rows[n].rect.width()));
            if (n > 0) {
                ASSERT_EQ(rows[n].rect.top(), rows[n - 1].rect.bottom() + 1) << "no gap, no overlap";
            }
        }
    }
    EXPECT_EQ(bar->value(), bar->minimum()) << "the wheel reached the oldest message";
    EXPECT_EQ(view->rowsInView().front().item, 9'999);
    EXPECT_LE(peak, 300) << "row widgets alive at once";
    EXPECT_GT(peak, 0);
}

TEST_F(LiveRowsTest, EditsInPlaceKeepTheRowsInViewWhereTheyWereWithTheirWidgets)
{
    owner.controller.appendPage(messages(1, 200), 200);
    makeList();
    ASSERT_TRUE(window.showReady());
    for (int turn = 0; turn < 30; ++turn) {
        wheel(-3);
    }
    QCoreApplication::processEvents();
    ASSERT_GT(view->offsetFromStart(), 0);

    // Three new messages at the start, above the view.
    const std::map<int, int> before = topsInView();
    std::map<int, QPointer<MessageRow>> widgets;
    for (const auto& [id, top] : before) {
        widgets[id] = rowOf(owner.controller.indexOf(Json(id)));
    }
    owner.controller.insertAtStart(messages(1001, 1003));
    EXPECT_EQ(topsInView(), before) << "the same messages at the same places";
    for (const auto& [id, widget] : widgets) {
        EXPECT_EQ(rowOf(owner.controller.indexOf(Json(id))), widget.data()) << "message " << id << " kept its widget";
    }
    EXPECT_EQ(owner.controller.nextPageKey(), 203) << "the key counts the listed items";

    // A longer version of a message in view: the rows above it stay, those below move down.
    const int middle = std::next(before.begin(), int(before.size()) / 2)->first;
    const int middleItem = owner.controller.indexOf(Json(middle));
    const int oldHeight = rowOf(middleItem)->height();
    owner.controller.replace({middle, QStringLiteral("Edited. ") + QStringLiteral("A longer text, on more lines. ").repeated(6)});
    QCoreApplication::processEvents();
    const std::map<int, int> edited = topsInView();
    EXPECT_EQ(rowOf(middleItem), widgets[middle].data()) << "shown anew in its own widget";
    EXPECT_TRUE(rowOf(middleItem)->text()->text().startsWith(QStringLiteral("Edited.")));
    const int grown = rowOf(middleItem)->height() - oldHeight;
    ASSERT_GT(grown, 0);
    for (const auto& [id, top] : before) {
        if (edited.contains(id)) {
            EXPECT_EQ(edited.at(id), id <= middle ? top : top + grown) << "message " << id;
        }
    }

    // A message in view goes: those above it stay, those below close the gap.
    const std::map<int, int> beforeRemoval = topsInView();
    ASSERT_GE(beforeRemoval.size(), 3u);
    const int gone = std::next(beforeRemoval.begin(), 1)->first;
    const int goneHeight = rowOf(owner.controller.indexOf(Json(gone)))->height();
    ASSERT_TRUE(owner.controller.remove(Json(gone)));
    QCoreApplication::processEvents();
    const std::map<int, int> removed = topsInView();
    EXPECT_FALSE(removed.contains(gone));
    for (const auto& [id, top] : beforeRemoval) {
        if (id != gone && removed.contains(id)) {
            EXPECT_EQ(removed.at(id), id < gone ? top : top - goneHeight) << "message " << id;
        }
    }
    EXPECT_EQ(owner.controller.nextPageKey(), 202);

    // The message at the end of the view moves to the start: it leaves the view, nothing else moves.
    const std::map<int, int> beforeMove = topsInView();
    ASSERT_GE(beforeMove.size(), 2u);
    const int moved = std::prev(beforeMove.end())->first;
    ASSERT_TRUE(owner.controller.move(Json(moved), 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.controller.items().front().id, moved);
    std::map<int, int> expected = beforeMove;
    expected.erase(moved);
    std::map<int, int> after = topsInView();
    for (const auto& [id, top] : expected) {
        EXPECT_EQ(after[id], top) << "message " << id;
    }
}

TEST_F(LiveRowsTest, AtItsStartAListShowsWhatComesInAtTheStart)
{
    owner.controller.appendPage(messages(1, 50), 50);
    makeList();
    ASSERT_TRUE(window.showReady());
    ASSERT_EQ(view->offsetFromStart(), 0);
    owner.controller.insertAtStart(messages(100, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->offsetFromStart(), 0);
    EXPECT_EQ(owner.controller.items().at(view->rowsInView().front().item).id, 100) << "the new message on top, in view";
}

TEST_F(LiveRowsTest, AReversedListKeepsTheNewestRowAtTheBottomAfterAnInsert)
{
    owner.controller.appendPage(messages(1, 60), 60);
    makeList({.reverse = true, .enablePullToRefresh = false});
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();
    ASSERT_EQ(view->offsetFromStart(), 0);

    owner.controller.insertAtStart(messages(500, 500));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->offsetFromStart(), 0) << "still at the bottom";
    const std::vector<PlacedRow> rows = view->rowsInView();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().item, 0);
    EXPECT_EQ(rowOf(0)->id(), 500) << "the new message is the bottom row";
    EXPECT_EQ(rows.back().rect.bottom(), view->viewport()->height() - 1) << "in full view";

    // Read further up, a new message leaves the rows in view where they are.
    for (int turn = 0; turn < 5; ++turn) {
        wheel(3);
    }
    QCoreApplication::processEvents();
    ASSERT_GT(view->offsetFromStart(), 0);
    const std::map<int, int> before = topsInView();
    owner.controller.insertAtStart(messages(501, 501));
    QCoreApplication::processEvents();
    EXPECT_EQ(topsInView(), before);
}

TEST_F(LiveRowsTest, UpAndDownMoveOverTheRowsAndTabGoesIntoTheCurrentRowsControlsAndOn)
{
    owner.controller.appendLastPage(messages(1, 20));
    makeList();
    auto* after = window.add(new VElevatedButton(QStringLiteral("After the list"), [] {}));
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();

    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(owner.opened, std::vector<int>{3}) << "Enter on the row itself taps it";
    // The current row scrolled half out of view, as a wheel would leave it.
    view->verticalScrollBar()->setValue(view->visualRect(view->currentIndex()).top() + view->verticalScrollBar()->value() +
                                        rowOf(2)->height() / 2);

    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rowOf(2)->reply()) << "Tab enters the current row's controls";
    EXPECT_TRUE(view->viewport()->rect().contains(rowOf(2)->geometry())) << "the row in full view";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(owner.replies, std::vector<int>{3}) << "Enter presses the row's button";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), view) << "Down goes back to the rows";
    EXPECT_EQ(view->currentIndex().row(), 3);
    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rowOf(3)->reply());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), view) << "Shift+Tab goes back from the row's first control to the row";
    EXPECT_EQ(view->currentIndex().row(), 3);

    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "past the row's last control, Tab leaves the list";
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), view) << "and Shift+Tab comes back to the rows, not into another row";
}

TEST_F(LiveRowsTest, ARowThatAsksForMoreRoomMovesTheRowsBelowIt)
{
    owner.controller.appendLastPage(messages(1, 20));
    makeList();
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();
    const std::map<int, int> before = topsInView();
    QSignalSpy placed(view, &PagedListView::rowsPlaced);

    MessageRow* second = rowOf(1);
    const int oldHeight = second->height();
    second->text()->setText(QStringLiteral("Now a longer text, on more lines. ").repeated(20));
    ASSERT_TRUE(test::waitUntil([&] { return second->height() > oldHeight; }));
    const int grown = second->height() - oldHeight;
    const std::map<int, int> after = topsInView();
    for (const auto& [id, top] : before) {
        if (after.contains(id)) {
            EXPECT_EQ(after.at(id), id <= 2 ? top : top + grown) << "message " << id;
        }
    }
    EXPECT_GE(placed.count(), 1) << "the list tells where its rows now are";
}

TEST_F(LiveRowsTest, AResizeThatKeepsTheRowsWidthLeavesEveryRowAtItsOwnHeight)
{
    owner.controller.appendLastPage(messages(1, 20));
    makeList();
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();
    const int width = view->contentRect(0).width();

    // Only shorter: the rows' width holds, the heights they asked for still stand.
    QSignalSpy placed(view, &PagedListView::rowsPlaced);
    list->setFixedHeight(list->height() - 150);
    ASSERT_TRUE(test::waitUntil([&] { return placed.count() > 0; }));
    QCoreApplication::processEvents();
    const std::vector<PlacedRow> rows = view->rowsInView();
    ASSERT_GE(rows.size(), 3u);
    for (const PlacedRow& row : rows) {
        MessageRow* widget = rowOf(row.item);
        ASSERT_NE(widget, nullptr) << "item " << row.item;
        EXPECT_EQ(row.rect.width(), width);
        EXPECT_EQ(row.rect.height(), widget->heightForWidth(width)) << "item " << row.item;
        EXPECT_EQ(widget->geometry(), row.rect) << "item " << row.item;
    }
}

// The window's width: the rows' column keeps its width beside the scroll bar (a wide window) or
// gives it up (a narrow one).
class LiveRowsScrollBar : public LiveRowsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LiveRowsScrollBar, RowsTallerThanTheEstimateBringTheScrollBarAndKeepIt)
{
    // Five rows fit at the first estimate but not at their own heights: once measured they need the
    // scroll bar, which narrows the view.
    window.resize(GetParam(), window.height());
    owner.controller.appendLastPage(messages(1, 5));
    makeList();
    list->setFixedHeight(5 * PagedListView::kFirstEstimate + 40);
    ASSERT_TRUE(window.showReady());
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_TRUE(test::waitUntil([&] { return bar->isVisible(); }));

    const int viewWidth = view->viewport()->width();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(bar->isVisible()) << "the scroll bar stays";
    EXPECT_EQ(view->viewport()->width(), viewWidth);
    for (const PlacedRow& row : view->rowsInView()) {
        EXPECT_EQ(row.rect.height(), rowOf(row.item)->heightForWidth(row.rect.width())) << "item " << row.item;
        EXPECT_EQ(rowOf(row.item)->geometry(), row.rect) << "item " << row.item;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, LiveRowsScrollBar, ::testing::Values(900, 600));

TEST_F(LiveRowsTest, AJumpMakesTheRowsInViewAtOnceAndThoseAheadInTheTurnsAfter)
{
    owner.controller.appendLastPage(messages(1, 2'000));
    makeList();
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();

    // Far down at once, as a drag of the scroll bar goes, with no turn of the event loop after it.
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const std::vector<PlacedRow> rows = view->rowsInView();
    ASSERT_GE(rows.size(), 2u);
    for (const PlacedRow& row : rows) {
        MessageRow* widget = rowOf(row.item);
        ASSERT_NE(widget, nullptr) << "item " << row.item << " is in view";
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->id(), owner.controller.items().at(row.item).id);
        EXPECT_EQ(widget->geometry(), row.rect);
        EXPECT_EQ(row.rect.height(), widget->heightForWidth(row.rect.width()));
    }
    const int first = rows.front().item;
    const int last = rows.back().item;
    EXPECT_EQ(rowOf(first - 2), nullptr) << "the rows above wait for the turns after the frame";
    EXPECT_EQ(rowOf(last + 2), nullptr) << "and so do those below";

    // The turns after it make the rows around the view; measuring them moves none in view.
    const std::map<int, int> tops = topsInView();
    ASSERT_TRUE(test::waitUntil([&] { return haveWidgets(first - 10, last + 10); }));
    EXPECT_EQ(topsInView(), tops);

    // A screen further down, the rows come into view in the widgets made for them ahead.
    std::map<int, QPointer<MessageRow>> ahead;
    for (int item = last + 1; item <= last + 10; ++item) {
        ahead[item] = rowOf(item);
    }
    bar->setValue(bar->value() + view->viewport()->height());
    int shownAsMade = 0;
    for (const PlacedRow& row : view->rowsInView()) {
        if (ahead.contains(row.item)) {
            EXPECT_EQ(rowOf(row.item), ahead.at(row.item).data()) << "item " << row.item;
            EXPECT_EQ(rowOf(row.item)->geometry(), row.rect);
            EXPECT_TRUE(rowOf(row.item)->isVisible());
            ++shownAsMade;
        }
    }
    EXPECT_GE(shownAsMade, 2);
}

TEST_F(LiveRowsTest, ARowIsMeasuredOnceForEachItemShownInIt)
{
    owner.controller.appendLastPage(messages(1, 300));
    makeList();
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();

    // From here the width holds, so a row is measured again only when it shows another item.
    MessageRow::measured = 0;
    owner.bound = 0;
    QScrollBar* bar = view->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        wheel(-3);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(test::waitUntil([&] { return haveWidgets(view->rowsInView().front().item, 299); }));
    QCoreApplication::processEvents();
    ASSERT_GT(owner.bound, 100);
    EXPECT_EQ(MessageRow::measured, owner.bound) << "a row's layout asking again after its item was shown "
                                                    "is that item's measure, not another";
}

} // namespace
} // namespace velmora
