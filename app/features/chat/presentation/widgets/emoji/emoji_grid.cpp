/*
 * Shows a list of emoji cells as an icon grid and turns mouse and key input into two signals
 * carrying a row: one for a chosen emoji, one for a request for its tones. The model holds the
 * cells, the delegate paints them from the shared pictures, and the view sizes the grid to its
 * width. Painting also starts the drawing ahead, since only there are the ink and the pixel ratio
 * both known.
 */
#include "features/chat/presentation/widgets/emoji/emoji_grid.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "features/chat/presentation/widgets/emoji/emoji_catalog.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

namespace {

// The cell size until the first resize works out the real one.
constexpr int kMaxCell = 40;

class EmojiDelegate final : public QStyledItemDelegate {
public:
    EmojiDelegate(EmojiGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AppTheme& theme = appTheme(grid_);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF cell = QRectF(option.rect).adjusted(1, 1, -1, -1);
        const InteractionState state{.hovered = bool(option.state & QStyle::State_MouseOver),
                                     .pressed = false,
                                     .focused = index == grid_->currentIndex() && grid_->hasFocus()};
        paintStateLayer(*painter, cell, tokens::radiusSmall, theme.colors.onSurface, state, tokens::controlStates);
        const qreal ratio = painter->device()->devicePixelRatioF();
        // Called for each painted cell, but returns at once unless the ink or the ratio changed,
        // as after a change of theme or a move to another screen.
        grid_->warmGlyphs(theme.colors.onSurface, ratio);
        const QImage glyph = EmojiGlyphs::shared().glyph(index.data(Qt::DisplayRole).toString(), theme.colors.onSurface, ratio);
        const QSizeF glyphSize = glyph.deviceIndependentSize();
        // The logical size is 36 at any ratio. A 42 by 40 cell leaves 40 by 38 after the inset, so
        // the picture starts 2 from its left and 1 from its top.
        painter->drawImage(QPointF(cell.center().x() - glyphSize.width() / 2, cell.center().y() - glyphSize.height() / 2), glyph);
        if (index.data(EmojiGridModel::kTonesRole).toBool()) {
            // A small corner mark: this one comes in skin tones.
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(theme.colors.onSurfaceVariant, 0.5));
            // In a 42 by 40 cell at the origin the inset corner is (41, 39), so the mark's points
            // are (38, 36), (33, 36) and (38, 31).
            const QPointF corner = cell.bottomRight() - QPointF(3, 3);
            painter->drawPolygon(QPolygonF({corner, corner - QPointF(5, 0), corner - QPointF(0, 5)}));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return grid_->gridSize(); }

private:
    EmojiGrid* grid_;
};

} // namespace

// The reset drops the view's current cell and turns persistent indexes invalid, so a press begun
// on the old cells cannot choose one of the new.
void EmojiGridModel::setCells(std::vector<EmojiCell> cells)
{
    beginResetModel();
    cells_ = std::move(cells);
    endResetModel();
}

int EmojiGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the root has rows, a cell has no children.
    return parent.isValid() ? 0 : int(cells_.size());
}

QVariant EmojiGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(cells_.size())) {
        return {};
    }
    const EmojiCell& cell = cells_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return cell.name;
    case kTonesRole:
        return cell.hasTones;
    default:
        return {};
    }
}

QFont EmojiGrid::emojiFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji"),
                      QStringLiteral("Apple Color Emoji"), QStringLiteral("Segoe UI Symbol"), QStringLiteral("Noto Emoji")});
    font.setPixelSize(pixelSize);
    return font;
}

EmojiGrid::EmojiGrid(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("emojiGrid"));
    // The model is a member, so the grid owns it and the view only refers to it.
    setModel(&model_);
    setItemDelegate(new EmojiDelegate(this));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setGridSize(QSize(kMaxCell, kMaxCell));
}

// Restarts the worker when the ink or ratio differs from what it last drew for. Only the plain
// forms are queued; a toned form is drawn when first asked for.
void EmojiGrid::warmGlyphs(const QColor& ink, qreal ratio)
{
    if (warmer_.covers(ink, ratio)) {
        return;
    }
    QStringList texts;
    for (const auto& emoji : EmojiCatalog::shared().all()) {
        texts.append(emoji.text);
    }
    warmer_.warm(std::move(texts), ink, ratio);
}

// Nine equal columns across the width, each cell its share with the gap inside it.
void EmojiGrid::resizeEvent(QResizeEvent* event)
{
    // A viewport 378 wide gives 378 / 9 = 42, and the height is capped at 24 + 8 + 8 = 40. Below
    // 288 the width stays at 32. The grid size is set before the base class handles the resize, so
    // its layout uses the new cells.
    const int cell = std::max(kEmojiSize + kGap, viewport()->width() / kColumns);
    setGridSize(QSize(cell, std::min(cell, kEmojiSize + kGap + 8)));
    QListView::resizeEvent(event);
}

void EmojiGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // Without a current cell these keys go to the base class like any other.
    if (current.isValid()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            emit chosen(current.row());
            return;
        }
        if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            emit tonesAsked(current.row());
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void EmojiGrid::mousePressEvent(QMouseEvent* event)
{
    // Remembered so that the release can tell whether it ends on the cell where the press began.
    pressed_ = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        if (pressed_.isValid()) {
            emit tonesAsked(pressed_.row());
        }
        // Forgotten at once, so the release of a right press chooses nothing. The base class does
        // not see this press, which leaves the current cell where it was.
        pressed_ = QPersistentModelIndex();
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void EmojiGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex released = indexAt(event->position().toPoint());
    // Sliding off to another cell before letting go cancels the choice. The validity check matters
    // because a press and a release both outside the cells would compare equal.
    const bool chose = event->button() == Qt::LeftButton && released.isValid() && released == pressed_;
    pressed_ = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
    // Emitted last, once the press is forgotten and the base class is done, because a listener may
    // change the cells or close the panel.
    if (chose) {
        emit chosen(released.row());
    }
}

// A right press asked already; the menu key asks for the current emoji.
void EmojiGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid()) {
        emit tonesAsked(currentIndex().row());
    }
    // Accepted whatever the reason, so the event does not travel on to a parent widget.
    event->accept();
}

} // namespace velmora
