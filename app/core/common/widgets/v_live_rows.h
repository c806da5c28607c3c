#pragma once

#include "core/data/paging_controller.h"

#include <QWidget>

#include <functional>

namespace velmora {

// How the rows of a paged list that hold controls or selectable text are shown: as real widgets (a
// message bubble with its buttons, a paper card), made only for the rows near the view and handed on
// from row to row as they scroll, so thousands of rows stay light. A row's height is what its widget
// asks for at the list's width (heightForWidth, else its size hint), measured when the row is shown in
// it and kept; the widget asks again by invalidating its layout (a text unfolding).
template <class Item, class Row = QWidget>
struct VLiveRows {
    // Makes an empty row widget.
    std::function<Row*()> make;
    // Shows `item` in a row widget, new or one another item had; everything it shows comes from the item.
    std::function<void(Row& row, const Item& item, int index)> bind;
    // Enter on the current row while the list itself has the focus; none does nothing.
    std::function<void(const Item& item, int index)> onTap;
    // The row's words as a screen reader reads the list's item (the row widget's controls read
    // themselves once Tab is in the row); none reads the item blank.
    std::function<QString(const Item& item, int index)> text;
};

// The live rows with the item type hidden: what the list's view asks of them.
class LiveRowBinder {
public:
    virtual ~LiveRowBinder() = default;
    virtual QWidget* make() const = 0;
    virtual void bind(QWidget& row, int index) const = 0;
    virtual void tap(int index) const = 0;
    virtual QString text(int index) const = 0;
};

template <class Item, class Row>
class ItemRowBinder final : public LiveRowBinder {
public:
    ItemRowBinder(const PagingController<Item>& controller, VLiveRows<Item, Row> rows)
        : controller_(&controller), rows_(std::move(rows))
    {
    }

    QWidget* make() const override { return rows_.make(); }
    void bind(QWidget& row, int index) const override
    {
        rows_.bind(static_cast<Row&>(row), controller_->items().at(index), index);
    }
    void tap(int index) const override
    {
        if (rows_.onTap) {
            rows_.onTap(controller_->items().at(index), index);
        }
    }
    QString text(int index) const override
    {
        return rows_.text ? rows_.text(controller_->items().at(index), index) : QString();
    }

private:
    const PagingController<Item>* controller_;
    VLiveRows<Item, Row> rows_;
};

} // namespace velmora
