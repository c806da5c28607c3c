#pragma once

#include "core/common/widgets/painted_row_list.h"

#include <QTimer>

#include <chrono>

namespace velmora {

class DownloadListModel;
struct TextStyle;

// The downloads page's list: day headers that fold their files away, and file rows with an open
// button at their end, painted rows with the column, hover and keys of every painted-row list.
// A click on a header (or Enter or Space on it) folds it; the open button (or Enter or Space on a
// file row) asks to open the file; a right click, a long press or the Delete key on a file row asks
// to delete it.
class DownloadListView final : public PaintedRowList {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 60;
    static constexpr int kFileHeight = 64;
    static constexpr int kOpenButtonSize = 40;
    static constexpr std::chrono::milliseconds kLongPress{500};

    explicit DownloadListView(DownloadListModel& model, QWidget* parent = nullptr);

    DownloadListModel& downloads() const { return *model_; }

    // Where a file row's open button is, in viewport coordinates; empty for a header.
    QRect openButtonRect(int row) const;

signals:
    void openRequested(const QString& path);
    void deleteRequested(const QString& path);

protected:
    int rowHeight(int row) const override;
    void paintRow(QPainter& painter, const Row& row) const override;
    void activate(int row) override;
    void rowClicked(int row, QPoint at) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintTwoLines(QPainter& painter, const AppTheme& theme, const QRectF& box, const QString& title,
                       const TextStyle& titleStyle, const QString& subtitle) const;
    void paintHeader(QPainter& painter, const AppTheme& theme, const QRectF& content, int row) const;
    void paintFile(QPainter& painter, const AppTheme& theme, const QRectF& content, int row) const;
    void requestDelete(int row);

    DownloadListModel* model_;
    QTimer longPress_;
    QPoint pressedAt_;
};

} // namespace velmora
