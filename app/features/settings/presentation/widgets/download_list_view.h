#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QListView>
#include <QTimer>

#include <chrono>

namespace velmora {

class DownloadListModel;

// The downloads page's list: day headers that fold their files away, and file rows with an open
// button at their end. Rows are painted, in a column at most 800 wide in the middle of the view.
// A click on a header (or Enter or Space on it) folds it; the open button (or Enter on a file row)
// asks to open the file; a right click, a long press or the Delete key on a file row asks to delete it.
class DownloadListView final : public QListView {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 60;
    static constexpr int kFileHeight = 64;
    static constexpr int kMaxContentWidth = 800;
    static constexpr int kOpenButtonSize = 40;
    static constexpr std::chrono::milliseconds kLongPress{500};

    explicit DownloadListView(DownloadListModel& model, QWidget* parent = nullptr);

    DownloadListModel& downloads() const { return *model_; }

    // The row's painted content: the view's width less the equal side insets, in viewport coordinates.
    QRect contentRect(int row) const;
    // Where a file row's open button is, in viewport coordinates; empty for a header.
    QRect openButtonRect(int row) const;
    // The side inset of a view `width` wide.
    static int sideInset(int width);

    bool showsKeyboardFocus() const { return hasFocus() && keyboardFocus_.visible(); }

signals:
    void openRequested(const QString& path);
    void deleteRequested(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate(int row);
    void requestDelete(int row);

    DownloadListModel* model_;
    KeyboardFocus keyboardFocus_{this};
    QTimer longPress_;
    int pressedRow_ = -1;
    QPoint pressedAt_;
    bool longPressed_ = false;
};

} // namespace velmora
