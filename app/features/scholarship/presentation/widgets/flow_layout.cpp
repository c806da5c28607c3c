/*
 * Lays items out in lines like words in a paragraph. Measuring and placing share one pass,
 * arrange(), so the height promised by heightForWidth() matches what setGeometry() does for the
 * same width. The layout owns its items until takeAt() hands one over.
 */
#include "features/scholarship/presentation/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace velmora {

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // Deletes the layout items only; the widgets they wrap belong to their parent widget.
    for (QLayoutItem* item : items_) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.push_back(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[size_t(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // An index out of range gives null, which is how Qt's loops over a layout find the end. A
    // taken item belongs to the caller.
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

int FlowLayout::heightForWidth(int width) const
{
    // The height of 0 does no harm, since arrange() reads only the position and width of the area.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // The widest and the tallest item set the minimum, so the layout can shrink until each line
    // holds one item.
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One line at its natural width; the height for a given width comes from heightForWidth.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // Spacing comes only between items: widths 40 and 60 with a spacing of 8 give 108.
        width += (width > 0 ? horizontalSpacing_ : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    bool lineEmpty = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        // An item wider than the area is narrowed to it, so it fits on a line of its own.
        const int width = std::min(hint.width(), std::max(area.width(), 0));
        // QRect::right() is one less than the true edge, hence the + 1. In an area 100 wide with a
        // spacing of 8, an item of 52 after one of 40 ends at exactly 100 and stays; one of 53
        // wraps. The first item never wraps.
        if (!lineEmpty && x + width > area.right() + 1) {
            x = area.x();
            y += lineHeight + verticalSpacing_;
            lineHeight = 0;
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), QSize(width, hint.height())));
        }
        x += width + horizontalSpacing_;
        lineHeight = std::max(lineHeight, hint.height());
        lineEmpty = false;
    }
    const QMargins margins = contentsMargins();
    // y already includes the top margin, so only the bottom one is added. Two lines of 20 with a
    // spacing of 6 and no margins give 46.
    return lineEmpty ? margins.top() + margins.bottom() : y + lineHeight - rect.y() + margins.bottom();
}

} // namespace velmora
