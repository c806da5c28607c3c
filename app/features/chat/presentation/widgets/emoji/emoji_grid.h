#pragma once

#include "features/chat/presentation/widgets/emoji/emoji_glyphs.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

namespace velmora {

struct EmojiCell {
    QString text;
    // Its name in the window's language, for the tooltip and a screen reader.
    QString name;
    bool hasTones = false;
};

// The emoji on show: a category, the recently used or a search's results.
class EmojiGridModel final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kTonesRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setCells(std::vector<EmojiCell> cells);
    const std::vector<EmojiCell>& cells() const { return cells_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<EmojiCell> cells_;
};

// The grid of the emoji panel: 9 columns, 8 apart, each emoji at most 32 high in the colour emoji
// font; the pointer's and the current cell softly lit. A press or Enter chooses one; a right press
// or the menu key asks for its skin tones.
class EmojiGrid final : public QListView {
    Q_OBJECT
public:
    static constexpr int kColumns = 9;
    static constexpr int kGap = 8;
    static constexpr int kEmojiSize = 24;

    explicit EmojiGrid(QWidget* parent = nullptr);

    EmojiGridModel& cells() { return model_; }
    // The font the emoji are drawn in: the colour emoji faces, in the order systems name them.
    static QFont emojiFont(int pixelSize = kEmojiSize);
    // The cell of the emoji at `row`, in the viewport's coordinates.
    QRect cellRect(int row) const { return visualRect(model_.index(row)); }
    // Draws every emoji of the table ahead, off the UI thread, for this ink and pixel ratio.
    void warmGlyphs(const QColor& ink, qreal ratio);
    // Waits for that drawing (for benchmarks).
    void waitForGlyphs() { warmer_.wait(); }

signals:
    void chosen(int row);
    void tonesAsked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    EmojiGridModel model_;
    QPersistentModelIndex pressed_;
    EmojiGlyphWarmer warmer_;
};

} // namespace velmora
