#include "core/common/widgets/paged_list_model.h"

#include "core/data/paging_controller.h"

namespace velmora {

PagedListModel::PagedListModel(const PagingNotifier& controller, bool reverse, QObject* parent)
    : QAbstractListModel(parent), reverse_(reverse), count_(controller.itemCount())
{
    connect(&controller, &PagingNotifier::itemsAppended, this, &PagedListModel::append);
    connect(&controller, &PagingNotifier::itemsReset, this, &PagedListModel::reset);
}

int PagedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_ + (footer_ ? 1 : 0);
}

QVariant PagedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != ItemIndexRole) {
        return {};
    }
    return itemIndex(index.row());
}

int PagedListModel::itemIndex(int row) const
{
    if (row == footerRow() || row < 0 || row >= rowCount()) {
        return -1;
    }
    if (!reverse_) {
        return row;
    }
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

void PagedListModel::setFooterShown(bool shown)
{
    if (shown == footer_) {
        return;
    }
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

void PagedListModel::append(int first, int count)
{
    // A later item sits below the earlier ones, or above them in a reversed list.
    const int row = reverse_ ? (footer_ ? 1 : 0) : first;
    beginInsertRows({}, row, row + count - 1);
    count_ += count;
    endInsertRows();
}

void PagedListModel::reset()
{
    beginResetModel();
    count_ = 0;
    footer_ = false;
    endResetModel();
}

} // namespace velmora
