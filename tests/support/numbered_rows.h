#pragma once

// A painted-row list for tests of the shared list base: numbered rows 40 high, of which row 2 is a
// thin divider that is not painted (as a footer holding a widget is not), and every activation
// recorded in order.

#include "core/common/widgets/painted_row_list.h"
#include "core/theme/app_theme.h"

#include <QPainter>
#include <QStringListModel>

#include <vector>

namespace velmora::test {

class NumberedRows final : public PaintedRowList {
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kDivider = 2;

    explicit NumberedRows(int count, QWidget* parent = nullptr) : PaintedRowList(parent)
    {
        QStringList rows;
        for (int row = 0; row < count; ++row) {
            rows << QString::number(row);
        }
        model_.setStringList(rows);
        setModel(&model_);
    }

    // A point of the row's content that its text leaves bare: where only the state layer shows.
    QPoint bareSpotOf(int row) const { return contentRect(row).center() + QPoint(contentRect(row).width() / 4, 0); }

    std::vector<int> activated;

protected:
    bool isPaintedRow(int row) const override { return row != kDivider && PaintedRowList::isPaintedRow(row); }
    int rowHeight(int row) const override { return row == kDivider ? 8 : kRowHeight; }
    void paintRow(QPainter& painter, const Row& row) const override
    {
        painter.setPen(row.theme.colors.onSurface);
        painter.drawText(row.content.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::number(row.row));
    }
    void activate(int row) override { activated.push_back(row); }

private:
    QStringListModel model_;
};

} // namespace velmora::test
