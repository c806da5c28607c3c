#pragma once

#include "core/common/widgets/painted_row_list.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace velmora {

class PagedListModel;
class PagedRowPainter;
class PagingNotifier;

// The scrolling part of the paged list: the painted rows of the loaded items with their heights kept,
// and the footer row holding a real widget. It reports how far it is from its start and whether the
// end of the loaded rows is near; its column, hover and keys are those of every painted-row list.
class PagedListView final : public PaintedRowList {
    Q_OBJECT
public:
    // Wheel travel past the start, in eighths of a degree, that refreshes the list (three notches).
    static constexpr int kPullToRefresh = 360;

    PagedListView(const PagingNotifier& controller, std::shared_ptr<PagedRowPainter> rows, bool reverse,
                  QWidget* parent = nullptr);

    PagedListModel& pagedModel() const { return *model_; }

    // How far the list is scrolled from its start: from the top, or from the bottom of a reversed list.
    int offsetFromStart() const;
    // Where the list's start is on its scroll bar.
    int startValue() const;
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
    bool isPaintedRow(int row) const override;
    int rowHeight(int row) const override;
    void paintRow(QPainter& painter, const Row& row) const override;
    void activate(int row) override;

    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int footerHeight() const;
    void placeFooter();
    void checkNearEnd();
    void setPull(int pull);

    PagedListModel* model_;
    std::shared_ptr<PagedRowPainter> rows_;
    // Each item's row height at the width measured last; -1 where not measured yet.
    mutable std::vector<int> heights_;
    mutable int measuredWidth_ = -1;
    QPointer<QWidget> footer_;
    bool reverse_;
    // A reversed list keeps its distance from the bottom while rows come in above.
    int fromBottom_ = 0;
    bool adjusting_ = false;
    bool pullEnabled_ = false;
    int pull_ = 0;
    // A pull that stops short of a refresh lets go after a moment.
    QTimer pullRelease_;
};

} // namespace velmora
