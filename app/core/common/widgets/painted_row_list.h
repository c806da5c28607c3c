#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/state_layer.h"
#include "core/theme/tokens.h"

#include <QListView>

class QPainter;

namespace velmora {

class PaintedRowDelegate;
struct AppTheme;

// The rows of a list that are painted rather than made into widgets, in one place: a column at most
// the wide content width in the middle of the list (at least 16 in from each side), the state layer of the row
// under the pointer or pressed, the focus ring of the current row while the keyboard focus shows,
// and the keys: Up and Down go to the painted row above or below, Home and End to the first and the
// last, Enter and Space activate the current row; a click (press and release on one row) activates
// it too. A subclass measures and paints its rows and says what activating one does. A row that is
// not painted (a footer holding a real widget) is skipped by the keys and takes no clicks, unless the
// subclass makes it a key row (a row of real widgets the keys move over).
class PaintedRowList : public QListView {
    Q_OBJECT
public:
    // The widest the rows' column gets.
    static constexpr int kContentWidth = int(tokens::contentWide);

    explicit PaintedRowList(QWidget* parent = nullptr);

    // Each side's inset of a list `width` wide: half of what it has over the column, at least 16.
    static int sideInsetFor(int width);
    int sideInset() const { return sideInsetFor(viewport()->width()); }
    // The width rows are painted in.
    int contentWidth() const;
    // The row's painted content: its place less the side insets, in viewport coordinates.
    QRect contentRect(int row) const;

    // Whether the current row shows the focus ring.
    bool showsKeyboardFocus() const { return hasFocus() && keyboardFocus_.visible(); }
    // The row a press is holding down; -1 for none.
    int pressedRow() const { return pressedRow_; }

protected:
    // Where and how one row is painted.
    struct Row {
        int row;
        QRect content;
        const AppTheme& theme;
        InteractionState state;
        // The row the keys are on, while the list has the focus.
        bool current;
    };

    virtual bool isPaintedRow(int row) const;
    // A row the keys move over and activate: every painted row unless overridden.
    virtual bool isKeyRow(int row) const { return isPaintedRow(row); }
    virtual int rowHeight(int row) const = 0;
    // Paints a painted row's content over its state layer.
    virtual void paintRow(QPainter& painter, const Row& row) const = 0;
    // Enter or Space on the current row, or a click on a row.
    virtual void activate(int row) = 0;
    // A press and release of the left button on one painted row, at `at` (viewport coordinates);
    // activates the row unless overridden.
    virtual void rowClicked(int row, QPoint at);
    // A row asks for another height.
    void rowHeightChanged(int row);
    // The press held down is let go of without a click (a long press did its own thing).
    void cancelPress();
    // The current row moves to `row` and into view.
    void moveCurrentTo(int row);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class PaintedRowDelegate;
    // The next key row from `row` (not counting it) in the direction of `step`; -1 for none.
    int keyRowFrom(int row, int step) const;

    PaintedRowDelegate* delegate_;
    KeyboardFocus keyboardFocus_{this};
    int pressedRow_ = -1;
};

} // namespace velmora
