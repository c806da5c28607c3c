/*
 * Recycles a small set of row widgets among the items of a long list. prepare() takes widgets from
 * items outside the kept range, binds them to items that need one and reports the measured
 * heights. Changes to the items only renumber the bookkeeping or mark rows to bind or measure
 * again; the next prepare() does that work. Layout requests from bound rows are marked the same
 * way and passed on through a callback, so the owner knows to prepare again.
 */
#include "core/common/widgets/live_row_host.h"

#include "core/common/widgets/v_live_rows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace velmora {

LiveRowHost::LiveRowHost(std::shared_ptr<LiveRowBinder> binder, QWidget* viewport, std::function<void()> heightAsked)
    : QObject(viewport), binder_(std::move(binder)), viewport_(viewport), heightAsked_(std::move(heightAsked))
{
}

std::vector<std::pair<int, int>> LiveRowHost::prepare(const Preparation& preparation, int width)
{
    const auto [keepFirst, keepLast] = preparation.keep;
    // Hiding the row that holds the focus would take the focus away, so that row stays bound even
    // outside the kept range.
    const QWidget* focus = viewport_->focusWidget();
    for (auto it = bound_.begin(); it != bound_.end();) {
        const bool kept = it->first >= keepFirst && it->first <= keepLast;
        if (kept || (focus && it->second->isAncestorOf(focus)) || it->second == focus) {
            ++it;
            continue;
        }
        release(it->second);
        remeasure_.erase(it->first);
        rebind_.erase(it->first);
        it = bound_.erase(it);
    }

    std::vector<std::pair<int, int>> measured;
    const auto [first, last] = preparation.bind;
    // With 5 to 9 to bind, a nearest row of 12 becomes 9. The inner max keeps the clamp's bounds
    // in order when the range is empty, and then nothing is prepared.
    const int nearest = std::clamp(preparation.nearest, first, std::max(first, last));
    // Rows that were ready add nothing to `measured`, so even a deadline already past lets the
    // search reach one row that needs work.
    const auto withinLimit = [&] { return measured.empty() || !preparation.deadline.hasExpired(); };
    // Outwards from the nearest row, so a batch cut short prepares what is needed first.
    for (int distance = 0; withinLimit() && (nearest - distance >= first || nearest + distance <= last); ++distance) {
        // Binding 3 to 8 from 4 visits 4, 5, 3, 6, 7, 8.
        if (nearest + distance <= last) {
            prepareItem(nearest + distance, width, measured);
        }
        if (distance > 0 && nearest - distance >= first && withinLimit()) {
            prepareItem(nearest - distance, width, measured);
        }
    }
    return measured;
}

bool LiveRowHost::prepareItem(int item, int width, std::vector<std::pair<int, int>>& measured)
{
    auto found = bound_.find(item);
    QWidget* row = found == bound_.end() ? nullptr : found->second;
    if (!row) {
        if (spare_.empty()) {
            row = binder_->make();
            row->setParent(viewport_);
            // Installed only when the widget is made; a spare one still has its filter.
            row->installEventFilter(this);
        } else {
            row = spare_.back();
            spare_.pop_back();
        }
        bound_[item] = row;
        bind(*row, item);
    } else if (rebind_.contains(item)) {
        bind(*row, item);
    } else if (!remeasure_.contains(item)) {
        return false;
    }
    // Cleared before measuring, so a mark set while measuring is not lost.
    rebind_.erase(item);
    remeasure_.erase(item);
    measured.emplace_back(item, measure(*row, width));
    return true;
}

void LiveRowHost::bind(QWidget& row, int item)
{
    binder_->bind(row, item);
    // The layout request the new content posts is answered by the measure that follows; handed over
    // now, it no longer reaches the filter later as a row asking for another height.
    const bool binding = std::exchange(binding_, true);
    // Delivers the posted request while `binding_` is set, so the filter ignores it. The former
    // value is put back afterwards, which keeps a nested bind from clearing the flag too early.
    QCoreApplication::sendPostedEvents(&row, QEvent::LayoutRequest);
    binding_ = binding;
}

int LiveRowHost::measure(QWidget& widget, int width) const
{
    // A widget not yet shown may lack its style's font and margins, which would falsify the
    // height.
    widget.ensurePolished();
    const int height = widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
    // An invalid size hint has height -1, so 1 is the least a row can take.
    return std::max({1, height, widget.minimumHeight()});
}

// The caller must also drop the item's entry in `bound_`, or the widget would serve two items.
void LiveRowHost::release(QWidget* widget)
{
    widget->hide();
    spare_.push_back(widget);
}

bool LiveRowHost::isReady(std::pair<int, int> items) const
{
    // An empty range, with the first item after the last, counts as ready.
    for (int item = items.first; item <= items.second; ++item) {
        if (!bound_.contains(item) || rebind_.contains(item) || remeasure_.contains(item)) {
            return false;
        }
    }
    return true;
}

QWidget* LiveRowHost::widgetOf(int item) const
{
    const auto found = bound_.find(item);
    return found == bound_.end() ? nullptr : found->second;
}

std::vector<int> LiveRowHost::boundItems() const
{
    std::vector<int> items;
    items.reserve(bound_.size());
    for (const auto& [item, widget] : bound_) {
        items.push_back(item);
    }
    return items;
}

int LiveRowHost::itemHolding(const QWidget* widget) const
{
    for (const auto& [item, row] : bound_) {
        if (widget && (row == widget || row->isAncestorOf(widget))) {
            return item;
        }
    }
    return -1;
}

std::vector<QWidget*> LiveRowHost::controlsOf(int item) const
{
    std::vector<QWidget*> controls;
    QWidget* row = widgetOf(item);
    if (!row) {
        return controls;
    }
    const auto reachable = [row](QWidget* widget) {
        // Strong focus includes the Tab bit as well as the click bit, so the bit is tested, not
        // equality. Visibility is judged up to the row, so a row still hidden lists its controls;
        // a widget with a proxy passes its focus on and is left out.
        return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
               widget->isVisibleTo(row) && !widget->focusProxy();
    };
    if (reachable(row)) {
        controls.push_back(row);
    }
    // The window's focus chain, from the row round to it again, gives its controls' order.
    for (QWidget* widget = row->nextInFocusChain(); widget != row; widget = widget->nextInFocusChain()) {
        if (row->isAncestorOf(widget) && reachable(widget)) {
            controls.push_back(widget);
        }
    }
    return controls;
}

void LiveRowHost::tap(int item) const
{
    binder_->tap(item);
}

void LiveRowHost::remap(const std::function<int(int)>& itemAfter)
{
    // Builds new containers, since shifting keys in place would collide: moving 4 to 5 meets an
    // old 5 not yet moved. `itemAfter` must give different items different results, or one entry
    // would be dropped.
    const auto move = [&itemAfter](const auto& items) {
        std::decay_t<decltype(items)> moved;
        for (const auto& entry : items) {
            if constexpr (requires { entry.first; }) {
                moved.emplace(itemAfter(entry.first), entry.second);
            } else {
                moved.insert(itemAfter(entry));
            }
        }
        return moved;
    };
    bound_ = move(bound_);
    rebind_ = move(rebind_);
    remeasure_ = move(remeasure_);
}

void LiveRowHost::inserted(int first, int count)
{
    // Inserting 2 items at 3 leaves 2 alone and turns 3 into 5.
    remap([first, count](int item) { return item >= first ? item + count : item; });
}

void LiveRowHost::removed(int first, int count)
{
    // The removed items leave first, so that later ones can take their numbers: removing 2 at 3
    // turns 5 into 3.
    for (int item = first; item < first + count; ++item) {
        if (QWidget* row = widgetOf(item)) {
            release(row);
            bound_.erase(item);
        }
        rebind_.erase(item);
        remeasure_.erase(item);
    }
    remap([first, count](int item) { return item >= first + count ? item - count : item; });
}

void LiveRowHost::moved(int from, int to)
{
    // `to` is the place after the move. From 2 to 5, item 2 becomes 5 and 3 to 5 become 2 to 4;
    // from 5 to 2, item 5 becomes 2 and 2 to 4 become 3 to 5.
    remap([from, to](int item) {
        if (item == from) {
            return to;
        }
        if (from < to && item > from && item <= to) {
            return item - 1;
        }
        if (to < from && item >= to && item < from) {
            return item + 1;
        }
        return item;
    });
}

void LiveRowHost::replaced(int index)
{
    // An item without a widget needs no mark, as it is bound afresh when prepared.
    if (widgetOf(index)) {
        rebind_.insert(index);
    }
}

void LiveRowHost::reset()
{
    // The widgets go to the spares, so the next items reuse them.
    for (const auto& [item, row] : bound_) {
        release(row);
    }
    bound_.clear();
    rebind_.clear();
    remeasure_.clear();
}

void LiveRowHost::remeasureAll()
{
    for (const auto& [item, row] : bound_) {
        remeasure_.insert(item);
    }
}

bool LiveRowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && !binding_) {
        // A spare row gives -1 here, so its requests are ignored.
        const int item = itemHolding(static_cast<QWidget*>(watched));
        if (item >= 0) {
            // Marked before the callback runs, so a prepare() made from within it measures this
            // row.
            remeasure_.insert(item);
            heightAsked_();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
