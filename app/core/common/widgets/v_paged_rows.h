#pragma once

#include "core/data/paging_controller.h"
#include "core/theme/app_theme.h"

#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velmora {

// Where and how one row of a paged list is drawn.
struct VPagedRowContext {
    // The row's content: the list's width less the side insets.
    QRect rect;
    const AppTheme& theme;
    // The list, for its texts (l10n) and fonts.
    const QWidget* widget;
    bool hovered = false;
    // The row the arrow keys are on, while the list has the keyboard focus.
    bool current = false;
};

// How the rows of one paged list look. Rows are measured and painted, never made into widgets, so a
// list of thousands stays light; a row's height is asked once per width and kept.
template <class Item>
struct VPagedRows {
    // The height of the row of `item` when `width` wide.
    std::function<int(const Item& item, int index, int width)> height;
    // A quick guess at that height. Given, a row is measured only as it comes into view (before the
    // frame that shows it, the rows in view kept where they stand) and counts at its guess until then,
    // so a page of rows costly to measure (laid-out rich text) is listed without measuring them all.
    std::function<int(const Item& item, int index, int width)> estimate;
    std::function<void(QPainter& painter, const VPagedRowContext& row, const Item& item, int index)> paint;
    // A click on the row, or Enter on the current row.
    std::function<void(const Item& item, int index)> onTap;
    // The text shown by the pointer once it has rested on the row for PagedRowTooltip::kDelayMs;
    // none when empty or not given.
    std::function<QString(const Item& item, int index)> tooltip;
    // The pointer's shape over the rows (a hand over rows that open something); the arrow when none.
    std::optional<Qt::CursorShape> cursor;
    // The row's own words as a screen reader reads them (its title, then what the row says of it);
    // the tooltip's when not given.
    std::function<QString(const Item& item, int index)> text;
};

// The rows of a paged list with the item type hidden: what the list's view asks of them.
class PagedRowPainter {
public:
    virtual ~PagedRowPainter() = default;
    virtual int height(int index, int width) const = 0;
    // The row's guess before it is measured; none when rows are measured as soon as they are listed.
    virtual std::optional<int> estimate(int index, int width) const = 0;
    virtual void paint(QPainter& painter, const VPagedRowContext& row, int index) const = 0;
    virtual void tap(int index) const = 0;
    virtual QString tooltip(int index) const = 0;
    virtual std::optional<Qt::CursorShape> cursor() const = 0;
    virtual QString text(int index) const = 0;
};

template <class Item>
class ItemRowPainter final : public PagedRowPainter {
public:
    ItemRowPainter(const PagingController<Item>& controller, VPagedRows<Item> rows)
        : controller_(&controller), rows_(std::move(rows))
    {
    }

    int height(int index, int width) const override { return rows_.height(item(index), index, width); }
    std::optional<int> estimate(int index, int width) const override
    {
        return rows_.estimate ? std::optional<int>(rows_.estimate(item(index), index, width)) : std::nullopt;
    }
    void paint(QPainter& painter, const VPagedRowContext& row, int index) const override
    {
        rows_.paint(painter, row, item(index), index);
    }
    void tap(int index) const override
    {
        if (rows_.onTap) {
            rows_.onTap(item(index), index);
        }
    }
    QString tooltip(int index) const override { return rows_.tooltip ? rows_.tooltip(item(index), index) : QString(); }
    std::optional<Qt::CursorShape> cursor() const override { return rows_.cursor; }
    QString text(int index) const override { return rows_.text ? rows_.text(item(index), index) : tooltip(index); }

private:
    const Item& item(int index) const { return controller_->items().at(index); }

    const PagingController<Item>* controller_;
    VPagedRows<Item> rows_;
};

} // namespace velmora
