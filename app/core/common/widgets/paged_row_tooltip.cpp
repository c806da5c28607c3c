/*
 * Watches the hover events of a list's viewport and shows a row's tooltip after a delay.
 * eventFilter sends hover positions to pointAt, which finds the item under the pointer and starts
 * the timer when that item changes; the timer's timeout leads to show. pointAt and leave keep
 * item_ up to date, and show checks it against the rows once more.
 */
#include "core/common/widgets/paged_row_tooltip.h"

#include "core/common/widgets/v_paged_rows.h"

#include <QAbstractItemView>
#include <QHoverEvent>
#include <QToolTip>

namespace velmora {

PagedRowTooltip::PagedRowTooltip(QAbstractItemView* list, std::shared_ptr<PagedRowPainter> rows,
                                 std::function<int(QPoint)> itemAt)
    : QObject(list), viewport_(list->viewport()), rows_(std::move(rows)), itemAt_(std::move(itemAt))
{
    wait_.setSingleShot(true);
    wait_.setInterval(kDelayMs);
    connect(&wait_, &QTimer::timeout, this, &PagedRowTooltip::show);
    viewport_->installEventFilter(this);
}

bool PagedRowTooltip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::ToolTip:
        // Returning true keeps this event from the viewport; the events below return false and go
        // on to it as usual.
        return true;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        pointAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        leave();
        break;
    case QEvent::Hide:
        leave(false);
        break;
    default:
        break;
    }
    return false;
}

void PagedRowTooltip::pointAt(QPoint at)
{
    at_ = at;
    const int item = itemAt_(at);
    if (item < 0) {
        leave();
        return;
    }
    if (const auto cursor = rows_->cursor()) {
        viewport_->setCursor(*cursor);
    }
    // Moves within one item only update at_, so the wait counts from entering the item and the
    // tooltip opens at the latest point.
    if (item != item_) {
        QToolTip::hideText();
        item_ = item;
        wait_.start();
    }
}

void PagedRowTooltip::leave(bool resetCursor)
{
    if (item_ >= 0) {
        QToolTip::hideText();
    }
    item_ = -1;
    wait_.stop();
    if (resetCursor) {
        viewport_->unsetCursor();
    }
}

void PagedRowTooltip::show()
{
    // The rows may have changed under a pointer that did not move.
    if (item_ < 0 || itemAt_(at_) != item_) {
        return;
    }
    const QString text = rows_->tooltip(item_);
    if (!text.isEmpty()) {
        QToolTip::showText(viewport_->mapToGlobal(at_), text, viewport_);
    }
}

} // namespace velmora
