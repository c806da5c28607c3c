#pragma once

#include "features/settings/presentation/pages/download_groups.h"

#include <QAbstractListModel>

#include <vector>

namespace velmora {

// The downloads page's rows: each day group's header, followed by its files while it is expanded.
// Every group starts expanded.
class DownloadListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        // A file row's full path.
        PathRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setGroups(std::vector<DownloadGroup> groups);
    const std::vector<DownloadGroup>& groups() const { return groups_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    bool isHeader(int row) const;
    // The group a row belongs to (a header's own group).
    const DownloadGroup& groupAt(int row) const;
    bool isExpanded(int row) const;
    // The file of a file row; null for a header.
    const DownloadedFile* fileAt(int row) const;

    // Folds or unfolds the group of a header row.
    void toggle(int headerRow);

private:
    struct Row {
        int group;
        int file; // -1 for the group's header
    };
    void rebuildRows();

    std::vector<DownloadGroup> groups_;
    std::vector<bool> expanded_;
    std::vector<Row> rows_;
};

} // namespace velmora
