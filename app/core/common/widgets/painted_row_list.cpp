/*
 * Paints a list's rows through one delegate and turns mouse and key input into a current row, a
 * pressed row and calls to activate. The delegate gets heights and content from the subclass
 * through rowHeight and paintRow, and reads pressedRow_ and keyboardFocus_ for the row's state.
 * The mouse handlers set and clear pressedRow_ and repaint the viewport; the arrow, Home and End
 * keys find their row with keyRowFrom and go there through moveCurrentTo.
 */
#include "core/common/widgets/painted_row_list.h"

#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace velmora {

// Asks the list for each row's height and paints its rows: the state layer, the row's content,
// the focus ring.
class PaintedRowDelegate final : public QStyledItemDelegate {
public:
    explicit PaintedRowDelegate(PaintedRowList& list) : QStyledItemDelegate(&list), list_(&list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return {0, list_->rowHeight(index.row())};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        if (!list_->isPaintedRow(row)) {
            return;
        }
        const AppTheme& theme = appTheme(list_);
        const QRect content = list_->contentRect(row);
        const bool current = list_->hasFocus() && list_->currentIndex() == index;
        const InteractionState state{.hovered = option.state.testFlag(QStyle::State_MouseOver),
                                     .pressed = list_->pressedRow_ == row,
                                     .focused = current && list_->keyboardFocus_.visible()};
        // save and restore keep the render hint, and whatever paintRow sets, from reaching the
        // next row.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintStateLayer(*painter, QRectF(content), tokens::radiusSmall, theme.colors.onSurface, state, tokens::rowStates);
        list_->paintRow(*painter, {.row = row, .content = content, .theme = theme, .state = state, .current = current});
        if (state.focused) {
            paintFocusRing(*painter, QRectF(content), tokens::radiusSmall, theme.components.focusRing);
        }
        painter->restore();
    }

    void changed(const QModelIndex& index) { emit sizeHintChanged(index); }

private:
    PaintedRowList* list_;
};

PaintedRowList::PaintedRowList(QWidget* parent) : QListView(parent), delegate_(new PaintedRowDelegate(*this))
{
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

int PaintedRowList::sideInsetFor(int width)
{
    // The lower bound is cut to half the width so that it can't pass the upper one, which
    // std::clamp requires. A list 100 wider than kContentWidth gets 50 a side; one 20 wide gets
    // 10, which leaves no room for content.
    return std::clamp((width - kContentWidth) / 2, std::min(int(tokens::spaceLg), width / 2), std::max(0, width / 2));
}

int PaintedRowList::contentWidth() const
{
    return std::max(1, viewport()->width() - 2 * sideInset());
}

QRect PaintedRowList::contentRect(int row) const
{
    const QRect place = visualRect(model()->index(row, 0));
    const int inset = sideInset();
    return {inset, place.top(), std::max(0, viewport()->width() - 2 * inset), place.height()};
}

bool PaintedRowList::isPaintedRow(int row) const
{
    // An invalid index has row -1, which is refused here, so the row of indexAt or currentIndex
    // can be passed without a check.
    return model() && row >= 0 && row < model()->rowCount();
}

void PaintedRowList::rowClicked(int row, QPoint)
{
    activate(row);
}

void PaintedRowList::rowHeightChanged(int row)
{
    delegate_->changed(model()->index(row, 0));
}

void PaintedRowList::cancelPress()
{
    // With -1 here, the release that follows finds no pressed row and makes no click.
    pressedRow_ = -1;
    viewport()->update();
}

void PaintedRowList::moveCurrentTo(int row)
{
    // keyRowFrom gives -1 when no key row is left in that direction, and the current row then
    // stays.
    if (row < 0) {
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
    viewport()->update();
}

int PaintedRowList::keyRowFrom(int row, int step) const
{
    const int rows = model() ? model()->rowCount() : 0;
    // The search starts one step away from `row`, so -1 and the row count work as starts outside
    // the list. With five rows of which 0 and 4 are not key rows, Home tries 0 and returns 1, and
    // End tries 4 and returns 3.
    for (int r = row + step; r >= 0 && r < rows; r += step) {
        if (isKeyRow(r)) {
            return r;
        }
    }
    return -1;
}

void PaintedRowList::mousePressEvent(QMouseEvent* event)
{
    // The mouse's back and forward buttons belong to the page around the list.
    if (!(event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        event->ignore();
        return;
    }
    const int row = indexAt(event->position().toPoint()).row();
    // Only the left button arms a click; the right and middle buttons still make a key row
    // current.
    pressedRow_ = isPaintedRow(row) && event->button() == Qt::LeftButton ? row : -1;
    if (isKeyRow(row)) {
        setCurrentIndex(model()->index(row, 0));
    }
    viewport()->update();
    event->accept();
}

void PaintedRowList::mouseReleaseEvent(QMouseEvent* event)
{
    if (!(event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    // Copied and cleared before rowClicked, so whatever the click runs already finds no pressed
    // row.
    const int pressed = pressedRow_;
    pressedRow_ = -1;
    viewport()->update();
    event->accept();
    if (event->button() == Qt::LeftButton && pressed >= 0 && row == pressed) {
        rowClicked(row, at);
    }
}

void PaintedRowList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click is one more click, not an edit.
    mousePressEvent(event);
}

void PaintedRowList::keyPressEvent(QKeyEvent* event)
{
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (isKeyRow(current)) {
            activate(current);
        }
        return;
    case Qt::Key_Up:
        // With no current row, a step up from -1 would find nothing, so Up goes to the first key
        // row; Down gets there by itself, as -1 + 1 is 0.
        moveCurrentTo(current < 0 ? keyRowFrom(-1, 1) : keyRowFrom(current, -1));
        return;
    case Qt::Key_Down:
        moveCurrentTo(keyRowFrom(current, 1));
        return;
    case Qt::Key_Home:
        moveCurrentTo(keyRowFrom(-1, 1));
        return;
    case Qt::Key_End:
        moveCurrentTo(keyRowFrom(model() ? model()->rowCount() : 0, -1));
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void PaintedRowList::focusInEvent(QFocusEvent* event)
{
    // A current row the keys can reach is kept, and focus that arrives while the keyboard focus is
    // not showing picks no row here.
    if (!isKeyRow(currentIndex().row()) && keyboardFocus_.visible()) {
        const int first = keyRowFrom(-1, 1);
        if (first >= 0) {
            setCurrentIndex(model()->index(first, 0));
        }
    }
    QListView::focusInEvent(event);
}

} // namespace velmora
