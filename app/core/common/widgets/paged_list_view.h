#pragma once

#include "core/common/widgets/painted_row_list.h"

#include <QDeadlineTimer>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <variant>
#include <vector>

namespace velmora {

class LiveRowBinder;
class LiveRowFocusRing;
class LiveRowHost;
class PagedListModel;
class PagedRowPainter;
class PagingNotifier;

// The rows of a paged list: painted (VPagedRows), or live widgets (VLiveRows).
using PagedRows = std::variant<std::shared_ptr<PagedRowPainter>, std::shared_ptr<LiveRowBinder>>;

// One row in view, where it is drawn (viewport coordinates).
struct PlacedRow {
    int item;
    QRect rect;

    friend bool operator==(const PlacedRow&, const PlacedRow&) = default;
};

// The scrolling part of the paged list: the rows of the loaded items with their heights kept, and the
// footer row holding a real widget. It follows the controller's changes in place: a new page or an
// edit keeps the rows in view where they are (or the list at its start, when it was there). Live rows
// get their widgets while within three screens of the view and hand them on beyond; Up and Down move
// over every row, Tab goes into the current live row's controls and through them, and on out of the
// list; Up and Down from a control go on to the rows. It reports how far it is from its start,
// whether the end of the loaded rows is near, and where its rows are drawn.
class PagedListView final : public PaintedRowList {
    Q_OBJECT
public:
    // Wheel travel past the start, in eighths of a degree, that refreshes the list (three notches).
    static constexpr int kPullToRefresh = 360;
    // Live rows get their widgets (and their measured heights) this many screens ahead of the view:
    // the rows in view before a frame is drawn, the others in idle turns of a few milliseconds each.
    static constexpr int kPreparedScreens = 3;
    // A live row's height before it is first measured, while no row is.
    static constexpr int kFirstEstimate = 72;

    PagedListView(const PagingNotifier& controller, PagedRows rows, bool reverse, QWidget* parent = nullptr);
    ~PagedListView() override;

    PagedListModel& pagedModel() const { return *model_; }

    // How far the list is scrolled from its start: from the top, or from the bottom of a reversed list.
    int offsetFromStart() const;
    // Where the list's start is on its scroll bar.
    int startValue() const;
    // The footer's widget, shown on its own row after the last item (before the first of a reversed
    // list); null takes the row away. The view owns the widget.
    void setFooter(QWidget* footer);
    QWidget* footer() const { return footer_; }
    // The footer's widget asks for another height.
    void footerResized();

    // Scrolling past the start with the wheel pulls; a full pull asks for a refresh, a pull left short
    // lets go after 600 ms.
    void setPullEnabled(bool enabled) { pullEnabled_ = enabled; }
    int pull() const { return pull_; }

    // The item rows in view, top first (a sticky date header reads them on rowsPlaced).
    std::vector<PlacedRow> rowsInView() const;
    // The widget of a live row's item; null while it has none (or the rows are painted).
    QWidget* liveRowWidget(int item) const;
    // Live row widgets made and not destroyed.
    int liveRowWidgetCount() const;

signals:
    void offsetChanged(int offsetFromStart);
    // The end of the loaded rows is less than a screen away (or the rows do not fill the screen).
    void nearEnd();
    // How far the wheel has pulled past the start, from 0 to 1; a full pull also emits pulledToRefresh.
    void pullChanged(qreal progress);
    void pulledToRefresh();
    // The rows were scrolled or laid out again.
    void rowsPlaced();

protected:
    bool isPaintedRow(int row) const override;
    bool isKeyRow(int row) const override;
    int rowHeight(int row) const override;
    void paintRow(QPainter& painter, const Row& row) const override;
    void activate(int row) override;

    void doItemsLayout() override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows in view and their tops before a change, so the same rows stand there after it.
    struct Anchor {
        bool atStart = false;
        std::vector<std::pair<QPersistentModelIndex, int>> rows;
    };

    void followController(const PagingNotifier& controller);
    Anchor anchorNow() const;
    void restore(const Anchor& anchor);
    // Runs a change of the items with the rows in view kept in place.
    template <class Change>
    void edit(Change&& change);
    void resetRows();

    int footerHeight() const;
    // The footer's words as its row reads them.
    std::function<QString()> footerText() const;
    void placeFooter();
    void checkNearEnd();
    void setPull(int pull);

    // Live rows: binds and measures the rows near the view until their heights hold, then places them.
    void settle();
    void settleSoon();
    // Painted rows with a guessed height: measures those in view, the rows in view kept in place.
    void measureRowsInView();
    // Binds and measures the rows of `items` (those begun before `deadline`), keeps the rows in view
    // where they are, and hands on the widgets of rows gone far from the view.
    void prepareRows(std::pair<int, int> items, QDeadlineTimer deadline);
    // Once the rows within `readyScreens` screens are not all ready: those within a few screens, a
    // turn's budget at a time between frames.
    void prepareAheadSoon(int readyScreens);
    // The items whose rows are at most `screens` screens above or below the view.
    std::pair<int, int> itemsWithin(int screens) const;
    void placeLiveRows();
    void placeFocusRing();
    int estimatedHeight() const;
    void forgetHeights() const;
    void setKeptHeight(int item, int height);
    // The focus moved into or out of a live row's controls.
    void followFocus(QWidget* old, QWidget* now);
    // Tab from the list or a row's control, past the list's end or start.
    bool leaveList(bool next);

    PagedListModel* model_ = nullptr;
    std::shared_ptr<PagedRowPainter> painter_;
    LiveRowHost* live_ = nullptr;
    LiveRowFocusRing* ring_ = nullptr;
    QPointer<QWidget> watchedControl_;
    // Each item's row height at the width measured last; -1 where not measured yet.
    mutable std::vector<int> heights_;
    mutable int measuredWidth_ = -1;
    // The measured live rows' heights, summed, for the estimate of the others.
    mutable long long measuredSum_ = 0;
    mutable int measuredCount_ = 0;
    // The width the live rows were measured at.
    int liveWidth_ = -1;
    QPointer<QWidget> footer_;
    bool reverse_;
    // A reversed list keeps its distance from the bottom while its height changes.
    int fromBottom_ = 0;
    bool adjusting_ = false;
    bool settling_ = false;
    bool settleQueued_ = false;
    bool aheadQueued_ = false;
    bool pullEnabled_ = false;
    int pull_ = 0;
    // A pull that stops short of a refresh lets go after a moment.
    QTimer pullRelease_;
};

} // namespace velmora
