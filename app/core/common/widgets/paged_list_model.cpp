/*
 * Keeps the row layout of a paged list: one row per item and an optional footer, which comes after
 * the last item or, in a reversed list, at row 0. Changes arrive as item positions, are turned
 * into rows from the order, the item count and the footer flag, and are announced to the view
 * around the update of that count or flag. The model holds no item data; the texts are asked from
 * callbacks on each read.
 */
#include "core/common/widgets/paged_list_model.h"

namespace velmora {

PagedListModel::PagedListModel(int itemCount, bool reverse, QObject* parent)
    : QAbstractListModel(parent), reverse_(reverse), count_(itemCount)
{
}

int PagedListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() ? 0 : count_ + (footer_ ? 1 : 0);
}

QVariant PagedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == ItemIndexRole) {
        return itemIndex(index.row());
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const int item = itemIndex(index.row());
        if (item >= 0) {
            return itemText_ ? itemText_(item) : QString();
        }
        return footerText_ ? footerText_() : QString();
    }
    return {};
}

void PagedListModel::setTexts(std::function<QString(int itemIndex)> itemText, std::function<QString()> footerText)
{
    itemText_ = std::move(itemText);
    footerText_ = std::move(footerText);
}

int PagedListModel::itemIndex(int row) const
{
    if (row == footerRow() || row < 0 || row >= rowCount()) {
        return -1;
    }
    if (!reverse_) {
        return row;
    }
    // With 5 items and a footer, row 1 gives 5 - 1 - (1 - 1) = 4, the last item, and row 5 gives
    // item 0.
    return count_ - 1 - (row - (footer_ ? 1 : 0));
}

int PagedListModel::rowOfItem(int itemIndex) const
{
    return reverse_ ? count_ - 1 - itemIndex + (footer_ ? 1 : 0) : itemIndex;
}

int PagedListModel::footerRow() const
{
    if (!footer_) {
        return -1;
    }
    return reverse_ ? 0 : count_;
}

int PagedListModel::firstRowOf(int first, int count, int items) const
{
    // A reversed list shows later items above earlier ones.
    return reverse_ ? (footer_ ? 1 : 0) + items - first - count : first;
}

void PagedListModel::setFooterShown(bool shown)
{
    if (shown == footer_) {
        return;
    }
    // Worked out here because footerRow() answers -1 while the footer is off.
    const int row = reverse_ ? 0 : count_;
    if (shown) {
        beginInsertRows({}, row, row);
        footer_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        footer_ = false;
        endRemoveRows();
    }
}

void PagedListModel::insertItems(int first, int count)
{
    // New rows are numbered as they will stand, so the count after the insert is passed. Reversed,
    // with a footer and 10 items, 5 more from 10 start at row 1 + 15 - 10 - 5 = 1, right below the
    // footer.
    const int row = firstRowOf(first, count, count_ + count);
    beginInsertRows({}, row, row + count - 1);
    count_ += count;
    endInsertRows();
}

void PagedListModel::removeItems(int first, int count)
{
    // Rows to remove are numbered as they stand now, so the count before the removal is passed.
    const int row = firstRowOf(first, count, count_);
    beginRemoveRows({}, row, row + count - 1);
    count_ -= count;
    endRemoveRows();
}

void PagedListModel::moveItem(int from, int to)
{
    // In a plain list, moving item 2 to 4 gives the destination 5, and moving 4 to 2 gives 2.
    const int source = rowOfItem(from);
    const int target = rowOfItem(to);
    // The destination is the row the moved one goes before, counted before the move.
    beginMoveRows({}, source, source, {}, target > source ? target + 1 : target);
    endMoveRows();
}

void PagedListModel::itemChanged(int index)
{
    const QModelIndex changed = this->index(rowOfItem(index));
    emit dataChanged(changed, changed);
}

void PagedListModel::reset()
{
    beginResetModel();
    count_ = 0;
    footer_ = false;
    endResetModel();
}

} // namespace velmora
