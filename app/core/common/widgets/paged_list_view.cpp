/*
 * Shows the items of a paging controller as rows, painted or as live widgets, and holds the rows
 * in view still while items and heights change. Controller signals for single changes go through
 * edit(), which notes where the rows stand, updates the kept heights, the live rows and the model,
 * and puts the rows back. settle() then measures or binds what has come into view, and idle turns
 * prepare live rows further ahead. heights_ is indexed by item, not by row, with -1 for a height
 * not known yet. The rest deals with nearing the end, pulling to refresh and keyboard focus.
 */
#include "core/common/widgets/paged_list_view.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/live_row_host.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_row_tooltip.h"
#include "core/common/widgets/v_live_rows.h"
#include "core/common/widgets/v_paged_rows.h"
#include "core/data/paging_controller.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>

namespace velmora {

namespace {

constexpr int kScrollStep = 48;
// Binding rows can change heights, which can bring other rows near; this many rounds settle it.
constexpr int kSettleRounds = 4;
// The time one idle turn spends beginning rows ahead of the view: an eighth of a frame at 60 Hz, so
// the turn (its last row, placing the rows, one layout of the list) and the frame's own drawing keep
// well within one frame.
constexpr std::chrono::milliseconds kAheadTurn{2};

} // namespace

// The focus ring of the current live row, drawn over its widget.
class LiveRowFocusRing final : public QWidget {
public:
    explicit LiveRowFocusRing(QWidget* parent) : QWidget(parent)
    {
        // Presses go through the ring to the row's widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFocusRing(painter, QRectF(rect()), tokens::radiusSmall, appTheme(this).components.focusRing);
    }
};

std::function<QString()> PagedListView::footerText() const
{
    // The model keeps this function, so it holds the view by a guarded pointer and answers an
    // empty string once the view or its footer is gone.
    return [list = QPointer<const PagedListView>(this)] {
        return list && list->footer_ ? wordsShownIn(list->footer_) : QString();
    };
}

PagedListView::PagedListView(const PagingNotifier& controller, PagedRows rows, bool reverse, QWidget* parent)
    : PaintedRowList(parent), model_(new PagedListModel(controller.itemCount(), reverse, this)), reverse_(reverse)
{
    if (auto* painter = std::get_if<std::shared_ptr<PagedRowPainter>>(&rows)) {
        painter_ = std::move(*painter);
        new PagedRowTooltip(this, painter_, [this](QPoint at) {
            const QModelIndex index = indexAt(at);
            return index.isValid() && isPaintedRow(index.row()) ? model_->itemIndex(index.row()) : -1;
        });
        model_->setTexts([painter = painter_](int item) { return painter->text(item); }, footerText());
    } else {
        std::shared_ptr<LiveRowBinder> binder = std::get<std::shared_ptr<LiveRowBinder>>(std::move(rows));
        // The text function takes its own share of the binder here, before the host below is given
        // this one by move.
        model_->setTexts([binder](int item) { return binder->text(item); }, footerText());
        live_ = new LiveRowHost(std::move(binder), viewport(),
                                [this] { settleSoon(); });
        ring_ = new LiveRowFocusRing(viewport());
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { followFocus(old, now); });
    }
    setModel(model_);
    followController(controller);
    // A pull that is not carried on for 600 ms falls back to 0; each further step restarts the
    // timer in setPull().
    pullRelease_.setSingleShot(true);
    pullRelease_.setInterval(600);
    connect(&pullRelease_, &QTimer::timeout, this, [this] { setPull(0); });
    // A reversed list holds its distance from the bottom: with fromBottom_ at 200, a maximum
    // growing from 1000 to 1600 moves the value from 800 to 1400.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (reverse_) {
            // Rows that came in above must not move the ones in view.
            adjusting_ = true;
            verticalScrollBar()->setValue(maximum - fromBottom_);
            adjusting_ = false;
        }
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The value set by the range handler is not recorded, since the scroll bar may have
        // clamped it and the wanted distance would be lost.
        if (reverse_ && !adjusting_) {
            fromBottom_ = verticalScrollBar()->maximum() - value;
        }
        // A pull counts only at the start of the list, so scrolling away from it drops what has
        // built up.
        if (value != startValue()) {
            setPull(0);
        }
        emit offsetChanged(offsetFromStart());
        checkNearEnd();
    });
}

PagedListView::~PagedListView()
{
    if (watchedControl_) {
        watchedControl_->removeEventFilter(this);
    }
}

// Ties the view to the controller's changes. The insert, remove and move handlers bring heights_
// and the live rows to the new item indices before the model announces the change, so a layout
// that follows reads each height under the right index.
void PagedListView::followController(const PagingNotifier& controller)
{
    connect(&controller, &PagingNotifier::itemsInserted, this, [this](int first, int count) {
        edit([&] {
            // heights_ can be shorter than the list. Inserting 3 items at 10 into 12 entries puts
            // three -1 there; with 8 entries nothing is to be done, as items past its end count as
            // unmeasured.
            if (std::size_t(first) <= heights_.size()) {
                heights_.insert(heights_.begin() + first, std::size_t(count), -1);
            }
            if (live_) {
                live_->inserted(first, count);
            }
            model_->insertItems(first, count);
        });
    });
    connect(&controller, &PagingNotifier::itemsRemoved, this, [this](int first, int count) {
        edit([&] {
            if (std::size_t(first) < heights_.size()) {
                const auto end = std::min(heights_.size(), std::size_t(first + count));
                // Setting a height to -1 before erasing it takes a live row's height out of the
                // sum behind estimatedHeight(). The end is limited to the entries there are, as
                // the removed items may reach past them.
                for (auto at = std::size_t(first); at < end; ++at) {
                    setKeptHeight(int(at), -1);
                }
                heights_.erase(heights_.begin() + first, heights_.begin() + std::ptrdiff_t(end));
            }
            if (live_) {
                live_->removed(first, count);
            }
            model_->removeItems(first, count);
        });
    });
    connect(&controller, &PagingNotifier::itemMoved, this, [this](int from, int to) {
        edit([&] {
            if (std::size_t(std::max(from, to)) < heights_.size()) {
                // `to` is the place once the item is taken out: moving 1 to 3 in heights a b c d
                // gives a c d b.
                const int height = heights_[std::size_t(from)];
                heights_.erase(heights_.begin() + from);
                heights_.insert(heights_.begin() + to, height);
            } else {
                heights_.clear();
            }
            if (live_) {
                live_->moved(from, to);
            }
            model_->moveItem(from, to);
        });
    });
    connect(&controller, &PagingNotifier::itemReplaced, this, [this](int index) {
        edit([&] {
            // A painted row is measured again; a live one when it is shown again in its widget.
            if (painter_) {
                setKeptHeight(index, -1);
            }
            if (live_) {
                live_->replaced(index);
            }
            model_->itemChanged(index);
            scheduleDelayedItemsLayout();
        });
    });
    connect(&controller, &PagingNotifier::itemsReset, this, &PagedListView::resetRows);
}

void PagedListView::resetRows()
{
    if (live_) {
        live_->reset();
    }
    model_->reset();
    forgetHeights();
    if (footer_) {
        // The model dropped the footer's row with the others.
        footer_->hide();
        footer_->deleteLater();
        footer_ = nullptr;
    }
    // A list started over is shown from its start.
    fromBottom_ = 0;
    verticalScrollBar()->setValue(startValue());
}

// Wraps one change of the rows. The anchor must be taken before it, while the old places can still
// be read; restore() then lays out the list and scrolls, and settle() runs last, on the rows that
// are in view after that.
template <class Change>
void PagedListView::edit(Change&& change)
{
    const Anchor anchor = anchorNow();
    change();
    restore(anchor);
    settle();
}

PagedListView::Anchor PagedListView::anchorNow() const
{
    Anchor anchor;
    // A hidden view has no places worth keeping; restore() likewise does nothing for it.
    if (!isVisible()) {
        return anchor;
    }
    // A list at its start goes back to its start, not to a row, so an item inserted as the first
    // one shows at once instead of landing out of view.
    anchor.atStart = offsetFromStart() == 0;
    for (const PlacedRow& row : rowsInView()) {
        anchor.rows.emplace_back(model_->index(model_->rowOfItem(row.item)), row.rect.top());
    }
    return anchor;
}

void PagedListView::restore(const Anchor& anchor)
{
    if (!isVisible()) {
        return;
    }
    // The rows are placed once, after the list stands where it should.
    const bool settling = std::exchange(settling_, true);
    // The pending layout has to run now, as the scroll range and the row places below must be
    // those of the changed list. It leads through doItemsLayout() to settle(), which returns
    // because settling_ is set.
    executeDelayedItemsLayout();
    QScrollBar* bar = verticalScrollBar();
    if (anchor.atStart) {
        bar->setValue(startValue());
    } else {
        // The first row in view that is still listed stands where it stood.
        const auto kept = std::find_if(anchor.rows.begin(), anchor.rows.end(),
                                       [](const auto& row) { return row.first.isValid(); });
        if (kept != anchor.rows.end()) {
            // A row that stood at 40 and now lies at 140 raises the value by 100, which brings it
            // back to 40.
            bar->setValue(bar->value() + visualRect(kept->first).top() - kept->second);
        }
    }
    // The former state is put back rather than false, because prepareRows() and
    // measureRowsInView() come here while settle() still holds the flag.
    settling_ = settling;
}

std::vector<PlacedRow> PagedListView::rowsInView() const
{
    std::vector<PlacedRow> rows;
    const int x = viewport()->width() / 2;
    const int height = viewport()->height();
    for (QModelIndex index = indexAt(QPoint(x, 0)); index.isValid();) {
        const QRect rect = visualRect(index);
        if (rect.top() >= height || rect.height() <= 0) {
            break;
        }
        const int item = model_->itemIndex(index.row());
        // The footer's row is passed over but does not end the walk: in a reversed list it comes
        // before the items.
        if (item >= 0) {
            rows.push_back({item, contentRect(index.row())});
        }
        index = model_->index(index.row() + 1);
    }
    return rows;
}

QWidget* PagedListView::liveRowWidget(int item) const
{
    return live_ ? live_->widgetOf(item) : nullptr;
}

int PagedListView::liveRowWidgetCount() const
{
    return live_ ? live_->widgetCount() : 0;
}

bool PagedListView::isPaintedRow(int row) const
{
    return painter_ && model_->itemIndex(row) >= 0;
}

bool PagedListView::isKeyRow(int row) const
{
    return model_->itemIndex(row) >= 0;
}

int PagedListView::estimatedHeight() const
{
    // Unmeasured live rows take the average of the measured ones: 300 and 500 give 400.
    return measuredCount_ > 0 ? int(measuredSum_ / measuredCount_) : kFirstEstimate;
}

void PagedListView::forgetHeights() const
{
    heights_.clear();
    measuredSum_ = 0;
    measuredCount_ = 0;
}

// Keeps a height and, for live rows, the sum and count behind the average in step with it. The old
// height leaves the sum before the new one enters, so going from 300 to 360 adds 60 and leaves the
// count as it was, while -1 takes the row out of both.
void PagedListView::setKeptHeight(int item, int height)
{
    if (std::size_t(item) >= heights_.size()) {
        heights_.resize(std::size_t(item) + 1, -1);
    }
    int& kept = heights_[std::size_t(item)];
    if (live_ && kept >= 0) {
        measuredSum_ -= kept;
        --measuredCount_;
    }
    kept = height;
    if (live_ && kept >= 0) {
        measuredSum_ += kept;
        ++measuredCount_;
    }
}

// Answers from the best source there is: the footer widget for its own row, then the kept height,
// then the average for a live row or the painter's estimate for a painted one. A painter without
// an estimate is asked for the real height, which is kept. Estimates are not kept, so settle() can
// still tell which rows need measuring.
int PagedListView::rowHeight(int row) const
{
    const int item = model_->itemIndex(row);
    if (item < 0) {
        return footerHeight();
    }
    const int width = contentWidth();
    if (width != measuredWidth_) {
        // Live rows keep their heights at the old width until settle measures them again: falling back
        // to the estimate could take away the scroll bar the measured rows need, and with it the
        // narrower width, again and again.
        if (!live_) {
            forgetHeights();
        }
        measuredWidth_ = width;
    }
    if (std::size_t(item) < heights_.size() && heights_[std::size_t(item)] >= 0) {
        return heights_[std::size_t(item)];
    }
    if (live_) {
        return estimatedHeight();
    }
    if (const std::optional<int> guess = painter_->estimate(item, width)) {
        // Measured once it comes into view (settle).
        return std::max(1, *guess);
    }
    if (std::size_t(item) >= heights_.size()) {
        heights_.resize(std::size_t(item) + 1, -1);
    }
    // Written straight into heights_, since the sum and count serve live rows only.
    return heights_[std::size_t(item)] = std::max(1, painter_->height(item, width));
}

void PagedListView::paintRow(QPainter& painter, const Row& row) const
{
    painter_->paint(painter,
                    {.rect = row.content, .theme = row.theme, .widget = this, .hovered = row.state.hovered,
                     .current = row.current},
                    model_->itemIndex(row.row));
}

void PagedListView::activate(int row)
{
    const int item = model_->itemIndex(row);
    if (item < 0) {
        return;
    }
    // The constructor sets up either the painter or the live host, so a tap goes to the one in
    // use.
    if (painter_) {
        painter_->tap(item);
    } else {
        live_->tap(item);
    }
}

int PagedListView::footerHeight() const
{
    if (!footer_) {
        return 0;
    }
    // A footer with wrapping text gets the height it needs at the current width, not its preferred
    // one.
    return footer_->hasHeightForWidth() ? footer_->heightForWidth(contentWidth()) : footer_->sizeHint().height();
}

int PagedListView::offsetFromStart() const
{
    const QScrollBar* bar = verticalScrollBar();
    // The start of a reversed list is its bottom: value 900 with a maximum of 1000 is 100 away
    // from it.
    return reverse_ ? bar->maximum() - bar->value() : bar->value();
}

int PagedListView::startValue() const
{
    return reverse_ ? verticalScrollBar()->maximum() : 0;
}

void PagedListView::setFooter(QWidget* footer)
{
    if (footer == footer_) {
        return;
    }
    // The view takes over the footer it is given. The old one is hidden now but deleted from the
    // event loop, so a call that began in one of its own controls does not destroy that control
    // while it still runs.
    if (footer_) {
        footer_->hide();
        footer_->deleteLater();
    }
    footer_ = footer;
    if (footer_) {
        footer_->setParent(viewport());
        footer_->installEventFilter(this);
        footer_->show();
    }
    // footer_ is already set at this point, because the height of the model's new row is read from
    // it.
    model_->setFooterShown(footer_ != nullptr);
    footerResized();
}

void PagedListView::footerResized()
{
    const int row = model_->footerRow();
    if (row >= 0) {
        rowHeightChanged(row);
    }
    placeFooter();
}

void PagedListView::placeFooter()
{
    const int row = model_->footerRow();
    if (!footer_ || row < 0) {
        return;
    }
    const int inset = sideInset();
    const QRect rect = visualRect(model_->index(row));
    // A row without height gives no valid rectangle, and the footer then stays where it was.
    if (rect.isValid()) {
        footer_->setGeometry(rect.adjusted(inset, 0, -inset, 0));
    }
}

void PagedListView::doItemsLayout()
{
    // A layout can bring rows into view that are not measured or bound yet, so each one ends in
    // settle().
    PaintedRowList::doItemsLayout();
    settle();
}

void PagedListView::updateGeometries()
{
    PaintedRowList::updateGeometries();
    // The base call may set a step of its own, so this one comes after it.
    verticalScrollBar()->setSingleStep(kScrollStep);
    placeFooter();
    // A list too short to scroll sends no value changes, so the end has to be looked for here as
    // well.
    checkNearEnd();
}

void PagedListView::scrollContentsBy(int dx, int dy)
{
    PaintedRowList::scrollContentsBy(dx, dy);
    placeFooter();
    settle();
}

void PagedListView::resizeEvent(QResizeEvent* event)
{
    PaintedRowList::resizeEvent(event);
    // The rows are laid out again. Only a change of their width touches their heights (rowHeight, settle),
    // so a scroll bar that comes with the measured rows does not send them back to the estimate.
    scheduleDelayedItemsLayout();
}

void PagedListView::showEvent(QShowEvent* event)
{
    PaintedRowList::showEvent(event);
    settleSoon();
}

// Puts settle() off to the event loop. Calls made before it runs share the one queued call, and
// the flag is cleared first so that settle() itself can ask for another.
void PagedListView::settleSoon()
{
    if (settleQueued_) {
        return;
    }
    settleQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settleQueued_ = false;
            settle();
        },
        Qt::QueuedConnection);
}

// Gives the lowest and highest item from `screens` viewports above the view to as many below it,
// or {0, -1} for none, which a loop from first to last skips. For 1 screen of 600 at offset 200 in
// a content of 5000, the top is max(-600, -200) = -200 and the bottom min(1200, 4799) = 1200, so
// both points stay within the content.
std::pair<int, int> PagedListView::itemsWithin(int screens) const
{
    if (model_->itemCount() == 0) {
        return {0, -1};
    }
    const int x = viewport()->width() / 2;
    const int screen = viewport()->height();
    const int contentHeight = verticalScrollBar()->maximum() + screen;
    const int top = std::max(-screens * screen, -verticalOffset());
    const int bottom = std::min((1 + screens) * screen, contentHeight - verticalOffset() - 1);
    const QModelIndex first = indexAt(QPoint(x, top));
    const QModelIndex last = indexAt(QPoint(x, bottom));
    int firstRow = first.isValid() ? first.row() : 0;
    int lastRow = last.isValid() ? last.row() : model_->rowCount() - 1;
    // The footer's row holds no item.
    if (model_->itemIndex(firstRow) < 0) {
        ++firstRow;
    }
    if (model_->itemIndex(lastRow) < 0) {
        --lastRow;
    }
    // With the footer's row alone in the range, the two ends have stepped past each other.
    if (firstRow > lastRow) {
        return {0, -1};
    }
    // In a reversed list the upper row holds the higher item, so the ends are put in order.
    const int a = model_->itemIndex(firstRow);
    const int b = model_->itemIndex(lastRow);
    return {std::min(a, b), std::max(a, b)};
}

// Gives the rows in view their measured heights, then places the live ones. settling_ turns away
// the calls that come back from the layouts and scrolling done in here, and a hidden view is left
// until showEvent() asks again.
void PagedListView::settle()
{
    if (settling_ || !isVisible()) {
        return;
    }
    settling_ = true;
    if (live_) {
        if (contentWidth() != liveWidth_) {
            // The rows were measured at another width.
            liveWidth_ = contentWidth();
            live_->remeasureAll();
        }
        // Only the rows in view are shown and measured before the frame is drawn, the others in idle
        // turns; binding them can change heights, which can bring others into view.
        for (int round = 0; round < kSettleRounds; ++round) {
            const std::pair<int, int> inView = itemsWithin(0);
            if (live_->isReady(inView)) {
                break;
            }
            prepareRows(inView, QDeadlineTimer(QDeadlineTimer::Forever));
        }
        placeLiveRows();
        // Rows are prepared a turn at a time, once less than two screens are ready ahead: each turn
        // costs one layout of the list.
        prepareAheadSoon(kPreparedScreens - 1);
    } else if (painter_) {
        measureRowsInView();
    }
    // Cleared before the signal, so that a change made by a listener can settle the rows again.
    settling_ = false;
    emit rowsPlaced();
}

// Replaces the estimates of the painted rows in view by measured heights. Each round takes its
// anchor before measuring, because the new heights move the rows, and the first round that
// measures nothing ends the work.
void PagedListView::measureRowsInView()
{
    const int width = contentWidth();
    if (width != measuredWidth_) {
        forgetHeights();
        measuredWidth_ = width;
    }
    // Measuring rows changes heights, which can bring others into view.
    for (int round = 0; round < kSettleRounds; ++round) {
        const auto [first, last] = itemsWithin(0);
        const Anchor anchor = anchorNow();
        bool measured = false;
        for (int item = first; item <= last; ++item) {
            const bool kept = std::size_t(item) < heights_.size() && heights_[std::size_t(item)] >= 0;
            // Rows without an estimate get their real height in rowHeight(), so only guessed ones
            // are measured here.
            if (!kept && painter_->estimate(item, width)) {
                setKeptHeight(item, std::max(1, painter_->height(item, width)));
                measured = true;
            }
        }
        if (!measured) {
            return;
        }
        scheduleDelayedItemsLayout();
        restore(anchor);
    }
}

// Has the host prepare the given items until the deadline and takes over the heights it reports.
// settling_ must be set by the caller, as restore() lays out and scrolls the list in the middle of
// this.
void PagedListView::prepareRows(std::pair<int, int> items, QDeadlineTimer deadline)
{
    const Anchor anchor = anchorNow();
    const std::vector<PlacedRow> inView = rowsInView();
    const LiveRowHost::Preparation preparation{.keep = itemsWithin(kPreparedScreens),
                                               .bind = items,
                                               .nearest = inView.empty() ? items.first : inView.front().item,
                                               .deadline = deadline};
    bool changed = false;
    for (const auto& [item, height] : live_->prepare(preparation, contentWidth())) {
        // A height that comes back the same causes no layout, so preparing rows again at an
        // unchanged size leaves the list alone.
        if (std::size_t(item) >= heights_.size() || heights_[std::size_t(item)] != height) {
            setKeptHeight(item, height);
            changed = true;
        }
    }
    if (changed) {
        // One layout for every row measured.
        scheduleDelayedItemsLayout();
        restore(anchor);
    }
}

// Prepares live rows in a chain of idle turns. settle() starts it when fewer than kPreparedScreens
// - 1 screens are ready, and each turn then asks for the full kPreparedScreens, so the chain goes
// on until that many are. The gap between the two keeps every small scroll from starting a turn.
// aheadQueued_ allows one waiting turn at a time.
void PagedListView::prepareAheadSoon(int readyScreens)
{
    if (aheadQueued_ || live_->isReady(itemsWithin(readyScreens))) {
        return;
    }
    aheadQueued_ = true;
    // After the frame is drawn, a turn's time at a time, so no frame waits for them all.
    QTimer::singleShot(0, this, [this] {
        aheadQueued_ = false;
        // The chain may end here: the next settle() of a visible list starts it again if rows are
        // still missing.
        if (!isVisible() || settling_) {
            return;
        }
        settling_ = true;
        prepareRows(itemsWithin(kPreparedScreens), QDeadlineTimer(kAheadTurn));
        placeLiveRows();
        settling_ = false;
        emit rowsPlaced();
        prepareAheadSoon(kPreparedScreens);
    });
}

void PagedListView::placeLiveRows()
{
    // Rows bound ahead of the view are placed and shown too, so they already stand in their place
    // when scrolled to.
    for (const int item : live_->boundItems()) {
        QWidget* widget = live_->widgetOf(item);
        const QRect rect = contentRect(model_->rowOfItem(item));
        if (widget->geometry() != rect) {
            widget->setGeometry(rect);
        }
        if (!widget->isVisible()) {
            widget->show();
        }
    }
    placeFocusRing();
}

void PagedListView::placeFocusRing()
{
    // Painted rows have no ring widget; paintRow() hands the painter `current` instead.
    if (!ring_) {
        return;
    }
    // Without a current index the row is -1, which isKeyRow() turns down, so the ring is hidden.
    const int row = currentIndex().row();
    const bool shown = showsKeyboardFocus() && isKeyRow(row) && live_->widgetOf(model_->itemIndex(row));
    if (shown) {
        ring_->setGeometry(contentRect(row));
        // Widgets bound after the ring was made would otherwise lie above it.
        ring_->raise();
    }
    ring_->setVisible(shown);
}

void PagedListView::focusInEvent(QFocusEvent* event)
{
    PaintedRowList::focusInEvent(event);
    placeFocusRing();
}

void PagedListView::focusOutEvent(QFocusEvent* event)
{
    PaintedRowList::focusOutEvent(event);
    placeFocusRing();
}

void PagedListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    PaintedRowList::currentChanged(current, previous);
    placeFocusRing();
}

// Runs on every focus change in the application while the rows are live. The former control is let
// go first, so at most one control has its keys watched.
void PagedListView::followFocus(QWidget* old, QWidget* now)
{
    if (watchedControl_) {
        watchedControl_->removeEventFilter(this);
        watchedControl_ = nullptr;
    }
    const int item = now && now != this ? live_->itemHolding(now) : -1;
    // Applies when the keyboard brings the focus in from outside the list. setFocus() causes
    // another focus change that arrives here with the list itself as `now`, which gives -1 and
    // ends it. After a mouse press, or a move within the list, the control keeps the focus.
    if (item >= 0 && old && old != this && !isAncestorOf(old) && KeyboardFocus::lastInputWasKeyboard()) {
        // The keyboard comes into the list at its rows, never into a row's controls.
        setFocus(Qt::TabFocusReason);
        return;
    }
    if (item >= 0) {
        // The keys go on from the row the focus is in, and the row comes into full view.
        watchedControl_ = now;
        now->installEventFilter(this);
        const QModelIndex row = model_->index(model_->rowOfItem(item));
        setCurrentIndex(row);
        scrollTo(row);
    }
}

// Makes the current row one stop for Tab, followed by its own controls. With controls A and B, Tab
// goes from the row to A, to B and then out of the list, past the other rows; back from A it goes
// to the row, and back from the row out of the list.
bool PagedListView::focusNextPrevChild(bool next)
{
    if (!live_) {
        return PaintedRowList::focusNextPrevChild(next);
    }
    QWidget* focus = QApplication::focusWidget();
    const int item = focus == this ? model_->itemIndex(currentIndex().row()) : live_->itemHolding(focus);
    const std::vector<QWidget*> controls = item >= 0 ? live_->controlsOf(item) : std::vector<QWidget*>{};
    if (focus == this) {
        if (next && !controls.empty()) {
            controls.front()->setFocus(Qt::TabFocusReason);
            return true;
        }
        return leaveList(next);
    }
    // The focus is on something that belongs to no row, such as a control of the footer, so the
    // usual order applies.
    if (item < 0) {
        return PaintedRowList::focusNextPrevChild(next);
    }
    const auto at = std::find(controls.begin(), controls.end(), focus);
    if (at != controls.end()) {
        // Back from the first control gives -1 and on from the last gives the number of controls;
        // both fall through to the steps below.
        const auto step = at - controls.begin() + (next ? 1 : -1);
        if (step >= 0 && step < std::ssize(controls)) {
            controls[std::size_t(step)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    if (!next) {
        // Back from a row's first control to the row itself.
        setCurrentIndex(model_->index(model_->rowOfItem(item)));
        setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return leaveList(true);
}

// Looks for the next widget that takes Tab, outside the live rows. The focus chain is a ring, so
// the walk ends when it is back at the list, and false says that no other widget can take the
// focus.
bool PagedListView::leaveList(bool next)
{
    QWidget* within = window();
    for (QWidget* widget = next ? nextInFocusChain() : previousInFocusChain(); widget != this;
         widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        // The footer's controls are the list's last; the rows' are reached through the rows.
        if (widget->window() != within || live_->itemHolding(widget) >= 0) {
            continue;
        }
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
            widget->isVisibleTo(within) && !widget->focusProxy()) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// Emits nearEnd() on each scroll or layout within one viewport height of the end, so a listener
// has to bear repeats. With a height of 600 and a maximum of 5000, a plain list emits it from
// value 4401 on.
void PagedListView::checkNearEnd()
{
    const QScrollBar* bar = verticalScrollBar();
    const int toEnd = reverse_ ? bar->value() : bar->maximum() - bar->value();
    if (toEnd < viewport()->height()) {
        emit nearEnd();
    }
}

// At the start of the list a wheel step toward it has nothing to scroll, so its size is added to
// the pull: 120 on top of 120 makes 240. Other steps scroll as usual.
void PagedListView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    const bool towardStart = reverse_ ? delta < 0 : delta > 0;
    if (pullEnabled_ && towardStart && verticalScrollBar()->value() == startValue()) {
        setPull(pull_ + std::abs(delta));
        event->accept();
        return;
    }
    // A sideways step has a delta of 0, counts as not toward the start, and so drops the pull too.
    if (!towardStart) {
        setPull(0);
    }
    PaintedRowList::wheelEvent(event);
}

void PagedListView::setPull(int pull)
{
    if (pull == pull_) {
        return;
    }
    const bool full = pull >= kPullToRefresh;
    // A full pull goes back to 0 before the signals, so listeners see progress 0 first, then one
    // pulledToRefresh(), and the next pull starts from nothing.
    pull_ = full ? 0 : pull;
    if (pull_ > 0) {
        pullRelease_.start();
    } else {
        pullRelease_.stop();
    }
    emit pullChanged(qreal(pull_) / kPullToRefresh);
    if (full) {
        emit pulledToRefresh();
    }
}

bool PagedListView::eventFilter(QObject* watched, QEvent* event)
{
    // The footer gets a layout request when its contents want another size, and its row then takes
    // the new height.
    if (watched == footer_ && event->type() == QEvent::LayoutRequest) {
        footerResized();
    }
    if (watched == watchedControl_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* control = static_cast<QWidget*>(watched);
        // Arrow keys on macOS and the keypad's Enter carry KeypadModifier, so it counts as no
        // modifier.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        const bool rowKey = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        // Controls that take typed text have WA_InputMethodEnabled set and keep Up and Down for
        // themselves.
        if (plain && rowKey && !control->testAttribute(Qt::WA_InputMethodEnabled)) {
            // Up and Down leave the row's controls for the rows.
            setFocus(Qt::OtherFocusReason);
            keyPressEvent(key);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (plain && enter) {
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isEnabled()) {
                // The key is used up here, so the button does not handle it a second time. The
                // click may lead to the row being dropped, so the button is not touched after it.
                button->click();
                return true;
            }
        }
    }
    return PaintedRowList::eventFilter(watched, event);
}

} // namespace velmora
