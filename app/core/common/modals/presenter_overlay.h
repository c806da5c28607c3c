#pragma once

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace velmora {

class Completion;

// Where a presented panel sits in its window.
enum class PanelPlacement {
    centre, // a dialog: centred at its own size
    bottom, // a sheet: the full width along the bottom edge, at its own height
    full,   // a full-height sheet: the whole window
    end,    // a drawer: the full height along the right edge, at its own width
    anchored, // a popup: at its own size over `OverlayOptions::anchor` (under it without room), in the window
};

struct OverlayOptions {
    PanelPlacement placement = PanelPlacement::centre;
    // Painted over the window beneath; transparent for none.
    QColor barrier = QColor(0, 0, 0, 0x8A);
    // A press on the barrier closes the panel.
    bool barrierDismissible = false;
    // Escape (the desktop's back action) closes the panel.
    bool escapeDismissible = false;
    // A sheet along the bottom edge follows a press dragged down on it (where no control takes the
    // press) and closes when let go with more than half of it below the edge; it settles back otherwise.
    bool dragToClose = false;
    // What an anchored panel opens from, in the window's coordinates.
    QRect anchor;
};

// A dialog or a sheet over the whole window of the widget it is opened from: a barrier that takes
// every press and key meant for the window beneath, and the panel. The panel closes itself through
// `PresenterOverlay::of(widget)->close(result)`; the overlay then goes, and the task of whoever
// opened it completes with the result (empty when it was closed without one).
class PresenterOverlay : public QWidget {
    Q_OBJECT
public:
    // Opens `panel` over the window of `context`; the overlay takes the panel.
    static PresenterOverlay* open(QWidget* context, QWidget* panel, OverlayOptions options);

    ~PresenterOverlay() override;

    QWidget* panel() const { return panel_; }
    const OverlayOptions& options() const { return options_; }

    // Closes the panel with `result`; later calls do nothing.
    void close(std::any result = {});
    // Ends the panel's appearance at once (tests and the gallery look at it settled).
    void settle();
    // How far a drag has pulled the sheet down from its place.
    int dragOffset() const { return dragOffset_; }

    // Completes with the result the panel was closed with.
    QCoro::Task<std::any> result();

    // The overlay `widget` sits in, the innermost one; null outside any.
    static PresenterOverlay* of(const QWidget* widget);
    // The overlays open over the window of `context`, the newest last.
    static QList<PresenterOverlay*> openOver(const QWidget* context);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString title() const;
    PresenterOverlay(QWidget* window, QWidget* panel, OverlayOptions options);
    void placePanel();
    // A press, move or release on the sheet while it may be dragged; true when the drag took it.
    bool followDrag(QEvent* event);

    QWidget* panel_;
    OverlayOptions options_;
    QPointer<QWidget> focusBefore_;
    std::shared_ptr<Completion> done_;
    std::shared_ptr<std::any> result_;
    QVariantAnimation* appear_;
    // The press that started a drag of the sheet (in the overlay's coordinates), and how far it went.
    std::optional<QPoint> dragFrom_;
    int dragOffset_ = 0;
    QVariantAnimation* settleBack_;
};

} // namespace velmora
