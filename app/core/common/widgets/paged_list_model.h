#pragma once

#include <QAbstractListModel>

namespace velmora {

class PagingNotifier;

// The rows of a paged list: one per loaded item, and one more for the footer (the spinner, the retry
// view or the end of the list) while there is one. It follows the controller's signals, so a new page
// inserts its rows and the rows above keep their place. A reversed list shows the first item at the
// bottom: its rows run from the footer (top) through the newest loaded item to the first (bottom).
class PagedListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // The item index of a row, or -1 on the footer row.
    static constexpr int ItemIndexRole = Qt::UserRole + 1;

    PagedListModel(const PagingNotifier& controller, bool reverse, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int itemIndex(int row) const;
    int rowOfItem(int itemIndex) const;
    // The footer's row, or -1 without a footer.
    int footerRow() const;
    int itemCount() const { return count_; }
    bool isReversed() const { return reverse_; }

    void setFooterShown(bool shown);

private:
    void append(int first, int count);
    void reset();

    bool reverse_;
    int count_ = 0;
    bool footer_ = false;
};

} // namespace velmora
