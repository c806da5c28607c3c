#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QWidget;

namespace velmora {

class LiveRowBinder;

// The widgets of a paged list's live rows: one bound to each item near the view, the others kept
// aside, hidden, for the next items that come near. It measures a row when an item is shown in it
// and again when the widget asks for another height; the list keeps the heights and places the rows.
class LiveRowHost final : public QObject {
public:
    // `heightAsked` runs when a bound row's widget asks for another height.
    LiveRowHost(std::shared_ptr<LiveRowBinder> binder, QWidget* viewport, std::function<void()> heightAsked);

    // Which rows to prepare: the items to keep their widgets (the others hand theirs on, except the one
    // holding the focus), the items to bind, from `nearest` outwards, and until when.
    struct Preparation {
        std::pair<int, int> keep;
        std::pair<int, int> bind;
        int nearest = 0;
        // Once it has passed, no further row is begun (one row is always prepared, if any needs it).
        QDeadlineTimer deadline{QDeadlineTimer::Forever};
    };

    // Binds a widget to the items of `bind` that have none (or whose item was replaced, or whose widget
    // asked for another height) and measures them, nearest first, until the deadline. Gives back the
    // height at `width` of every row measured.
    std::vector<std::pair<int, int>> prepare(const Preparation& preparation, int width);
    // Whether every item from `items.first` to `items.second` has its widget, shown and measured.
    bool isReady(std::pair<int, int> items) const;
    // The widget of `item`, or null while none is bound to it.
    QWidget* widgetOf(int item) const;
    // Every item with a widget, in order.
    std::vector<int> boundItems() const;
    // The item whose row holds `widget`; -1 for none.
    int itemHolding(const QWidget* widget) const;
    // The controls of the item's row that the Tab key reaches, in their focus order.
    std::vector<QWidget*> controlsOf(int item) const;
    void tap(int item) const;

    // Widgets made and not destroyed, bound or kept aside.
    int widgetCount() const { return int(bound_.size() + spare_.size()); }

    // The items' changes, in the controller's terms: the widgets follow their items.
    void inserted(int first, int count);
    void removed(int first, int count);
    void moved(int from, int to);
    void replaced(int index);
    void reset();
    // Every row is measured again (the list's width changed).
    void remeasureAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release(QWidget* widget);
    // Shows `item` in `row`.
    void bind(QWidget& row, int item);
    // Binds and measures `item`'s row; false when it was ready.
    bool prepareItem(int item, int width, std::vector<std::pair<int, int>>& measured);
    int measure(QWidget& widget, int width) const;
    void remap(const std::function<int(int)>& itemAfter);

    std::shared_ptr<LiveRowBinder> binder_;
    QWidget* viewport_;
    std::function<void()> heightAsked_;
    std::map<int, QWidget*> bound_;
    std::vector<QWidget*> spare_;
    // Bound items shown anew (replaced), and those to measure again.
    std::set<int> rebind_;
    std::set<int> remeasure_;
    bool binding_ = false;
};

} // namespace velmora
