/*
 * Presents grouped files as one flat list by keeping a table of (group, file) pairs, one for each
 * visible row. The row queries go through that table, which is rebuilt from the groups and their
 * expanded flags whenever either changes. Each rebuild runs between the matching begin and end
 * calls of the Qt model, so attached views stay in step.
 */
#include "features/settings/presentation/widgets/download_list_model.h"

namespace velmora {

void DownloadListModel::setGroups(std::vector<DownloadGroup> groups)
{
    beginResetModel();
    groups_ = std::move(groups);
    // One flag per group, at the same index as in groups_; replacing the groups therefore also
    // forgets which were folded.
    expanded_.assign(groups_.size(), true);
    rebuildRows();
    endResetModel();
}

void DownloadListModel::rebuildRows()
{
    rows_.clear();
    for (int group = 0; group < int(groups_.size()); ++group) {
        // The header is added even for a folded or empty group. With groups of 2 and 1 files and
        // the first one folded, the rows are {0,-1}, {1,-1}, {1,0}.
        rows_.push_back({group, -1});
        if (expanded_[group]) {
            for (int file = 0; file < int(groups_[group].files.size()); ++file) {
                rows_.push_back({group, file});
            }
        }
    }
}

int DownloadListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant DownloadListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size())) {
        return {};
    }
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return isHeader(row) ? groupAt(row).label : fileAt(row)->name;
    case IsHeaderRole:
        return isHeader(row);
    case PathRole:
        return isHeader(row) ? QVariant() : QVariant(fileAt(row)->path);
    default:
        return {};
    }
}

bool DownloadListModel::isHeader(int row) const
{
    // at() throws for a row outside the table, negative ones included, so range checks have to
    // come before this call.
    return rows_.at(row).file < 0;
}

const DownloadGroup& DownloadListModel::groupAt(int row) const
{
    return groups_.at(rows_.at(row).group);
}

bool DownloadListModel::isExpanded(int row) const
{
    return expanded_.at(rows_.at(row).group);
}

const DownloadedFile* DownloadListModel::fileAt(int row) const
{
    const Row& at = rows_.at(row);
    // Points into groups_, so the result must not be kept across setGroups.
    return at.file < 0 ? nullptr : &groups_.at(at.group).files.at(at.file);
}

void DownloadListModel::toggle(int headerRow)
{
    if (headerRow < 0 || headerRow >= int(rows_.size()) || !isHeader(headerRow)) {
        return;
    }
    const int group = rows_[headerRow].group;
    const int count = int(groups_[group].files.size());
    if (expanded_[group]) {
        if (count > 0) {
            // The range is inclusive: a header at row 3 with 2 files removes rows 4 to 5. An empty
            // group would give a last row before the first, which Qt does not accept, hence the
            // count checks.
            beginRemoveRows({}, headerRow + 1, headerRow + count);
        }
        expanded_[group] = false;
        rebuildRows();
        if (count > 0) {
            endRemoveRows();
        }
    } else {
        if (count > 0) {
            beginInsertRows({}, headerRow + 1, headerRow + count);
        }
        expanded_[group] = true;
        rebuildRows();
        if (count > 0) {
            endInsertRows();
        }
    }
    // The header lies outside the changed range and keeps its row number, so it needs its own
    // signal to be redrawn with the new fold state.
    const QModelIndex header = index(headerRow);
    emit dataChanged(header, header);
}

} // namespace velmora
