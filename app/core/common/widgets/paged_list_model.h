#pragma once

#include <QAbstractListModel>

#include <functional>

namespace velmora {

// The rows of a paged list: one per loaded item, and one more for the footer (the spinner, the retry
// view or the end of the list) while there is one. Its view tells it each change of the items, so a
// new page or an edit in place moves rows and the others keep their place. A reversed list shows the
// first item at the bottom: its rows run from the footer (top) through the newest loaded item to the
// first (bottom).
class PagedListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // The item index of a row, or -1 on the footer row.
    static constexpr int ItemIndexRole = Qt::UserRole + 1;

    PagedListModel(int itemCount, bool reverse, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int itemIndex(int row) const;
    int rowOfItem(int itemIndex) const;
    // The footer's row, or -1 without a footer.
    int footerRow() const;
    int itemCount() const { return count_; }
    bool isReversed() const { return reverse_; }

    void setFooterShown(bool shown);
    // The words of the item at an index and of the footer, answered for the display and
    // accessible-text roles, so a screen reader reads each row.
    void setTexts(std::function<QString(int itemIndex)> itemText, std::function<QString()> footerText);

    // The items' changes, in the controller's terms.
    void insertItems(int first, int count);
    void removeItems(int first, int count);
    void moveItem(int from, int to);
    void itemChanged(int index);
    void reset();

private:
    // The first of the rows of the `count` items from `first`, among `items` items.
    int firstRowOf(int first, int count, int items) const;

    bool reverse_;
    int count_ = 0;
    bool footer_ = false;
    std::function<QString(int)> itemText_;
    std::function<QString()> footerText_;
};

} // namespace velmora
