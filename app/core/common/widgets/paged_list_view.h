#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QListView>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace velmora {

class PagedListModel;
class PagedRowDelegate;
class PagedRowPainter;
class PagingNotifier;

// The scrolling part of the paged list: the painted rows of the loaded items with their heights kept,
// and the footer row holding a real widget. It scrolls by pixels, centres its content column on wide
// windows and reports how far it is from its start and whether the end of the loaded rows is near.
class PagedListView final : public QListView {
    Q_OBJECT
public:
    // Content narrower than this on a desktop-size window gets equal side insets.
    static constexpr int kContentWidth = 800;
    // Wheel travel past the start, in eighths of a degree, that refreshes the list (three notches).
    static constexpr int kPullToRefresh = 360;

    PagedListView(const PagingNotifier& controller, std::shared_ptr<PagedRowPainter> rows, bool reverse,
                  QWidget* parent = nullptr);

    PagedListModel& pagedModel() const { return *model_; }

    // How far the list is scrolled from its start: from the top, or from the bottom of a reversed list.
    int offsetFromStart() const;
    // Where the list's start is on its scroll bar.
    int startValue() const;
    // Each side's inset: half of what a desktop-size window has over the content column, worked out
    // from the window's width, never more than half of `width`.
    static int sideInsetFor(const QWidget* context, int width);
    int sideInset() const { return sideInsetFor(this, viewport()->width()); }
    // The width rows are painted in.
    int contentWidth() const;

    // The footer's widget, shown on its own row after the last item (before the first of a reversed
    // list); null takes the row away. The view owns the widget.
    void setFooter(QWidget* footer);
    QWidget* footer() const { return footer_; }
    // The footer's widget asks for another height.
    void footerResized();

    // Scrolling past the start with the wheel pulls; a full pull asks for a refresh, a pull left short
    // lets go after 600 ms.
    void setPullEnabled(bool enabled) { pullEnabled_ = enabled; }
    int pull() const { return pull_; }

signals:
    void offsetChanged(int offsetFromStart);
    // The end of the loaded rows is less than a screen away (or the rows do not fill the screen).
    void nearEnd();
    // How far the wheel has pulled past the start, from 0 to 1; a full pull also emits pulledToRefresh.
    void pullChanged(qreal progress);
    void pulledToRefresh();

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PagedRowDelegate;
    void placeFooter();
    void checkNearEnd();
    void setPull(int pull);

    PagedListModel* model_;
    PagedRowDelegate* delegate_;
    std::shared_ptr<PagedRowPainter> rows_;
    QPointer<QWidget> footer_;
    bool reverse_;
    // A reversed list keeps its distance from the bottom while rows come in above.
    int fromBottom_ = 0;
    bool adjusting_ = false;
    bool pullEnabled_ = false;
    int pull_ = 0;
    // A pull that stops short of a refresh lets go after a moment.
    QTimer pullRelease_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
