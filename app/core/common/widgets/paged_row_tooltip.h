#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>

class QAbstractItemView;
class QWidget;

namespace velmora {

class PagedRowPainter;

// The pointer over a paged list's painted rows: the rows' cursor while over one, and the row's tooltip
// once the pointer has rested on it for kDelayMs (moving to another row starts the wait again;
// leaving the rows hides it). The toolkit's own tooltip event is taken, so only this one shows.
class PagedRowTooltip final : public QObject {
public:
    static constexpr int kDelayMs = 600;

    // `itemAt`: the item of the painted row at a point of the viewport; -1 for none.
    PagedRowTooltip(QAbstractItemView* list, std::shared_ptr<PagedRowPainter> rows, std::function<int(QPoint)> itemAt);

    // The item whose tooltip is pending or shown; -1 for none.
    int item() const { return item_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointAt(QPoint at);
    // The pointer left the rows; `resetCursor` unless the viewport is going.
    void leave(bool resetCursor = true);
    void show();

    // The list's viewport, kept: it hears its last events while the list is being destroyed.
    QWidget* viewport_;
    std::shared_ptr<PagedRowPainter> rows_;
    std::function<int(QPoint)> itemAt_;
    QTimer wait_;
    QPoint at_;
    int item_ = -1;
};

} // namespace velmora
