/*
 * Paints the rows of a download list and turns pointer and keyboard input into fold, open and
 * delete actions. The base class supplies the pressed row and the content rectangle; this class
 * adds the open button's hit area, which painting, clicks, long presses and tooltips all take from
 * openButtonRect. Opening and folding go through activate, and the delete gestures meet in
 * requestDelete. Files are neither opened nor deleted here: the view emits their path and leaves
 * the rest to whoever is connected.
 */
#include "features/settings/presentation/widgets/download_list_view.h"

#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/settings/l10n/settings_texts.h"
#include "features/settings/presentation/widgets/download_list_model.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace velmora {

namespace {

constexpr qreal kIconSize = 24;
constexpr qreal kOpenIconSize = 20;
constexpr qreal kChevronSize = 24;
constexpr qreal kLineGap = 2;

TextStyle headerTitleStyle()
{
    return textTheme().titleMedium.withSize(16).withWeight(700);
}

} // namespace

int DownloadListView::rowHeight(int row) const
{
    return model_->isHeader(row) ? kHeaderHeight : kFileHeight;
}

void DownloadListView::paintRow(QPainter& painter, const Row& row) const
{
    if (model_->isHeader(row.row)) {
        paintHeader(painter, row.theme, row.content, row.row);
    } else {
        paintFile(painter, row.theme, row.content, row.row);
    }
}

void DownloadListView::paintTwoLines(QPainter& painter, const AppTheme& theme, const QRectF& box, const QString& title,
                                     const TextStyle& titleStyle, const QString& subtitle) const
{
    const QFont titleFont = titleStyle.font();
    const QFont subtitleFont = textTheme().bodySmall.font();
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    const qreal height = titleMetrics.height() + kLineGap + subtitleMetrics.height();
    // Both lines are centred as one block: around a centre of 32, line heights of 20 and 16 with
    // the gap of 2 make 38, so the title starts at 13. Each line is cut with an ellipsis instead
    // of wrapping, because row heights are fixed.
    const qreal top = box.center().y() - height / 2;
    painter.setFont(titleFont);
    painter.setPen(theme.colors.onSurface);
    painter.drawText(QRectF(box.left(), top, box.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, box.width()));
    painter.setFont(subtitleFont);
    painter.setPen(theme.colors.onSurfaceVariant);
    painter.drawText(QRectF(box.left(), top + titleMetrics.height() + kLineGap, box.width(), subtitleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle, Qt::ElideRight, box.width()));
}

void DownloadListView::paintHeader(QPainter& painter, const AppTheme& theme, const QRectF& content, int row) const
{
    const AppLocalizations& texts = l10n(this);
    const DownloadGroup& group = model_->groupAt(row);
    // The line separates a group from the one above, so the first row has none. The half-pixel
    // offset puts the one-pixel pen on the centre of a pixel row, which keeps it sharp.
    if (row > 0) {
        painter.setPen(QPen(theme.colors.outlineVariant, 1));
        painter.drawLine(QPointF(content.left(), content.top() + 0.5), QPointF(content.right(), content.top() + 0.5));
    }
    const QRectF chevron(content.right() - tokens::spaceLg - kChevronSize, content.center().y() - kChevronSize / 2,
                         kChevronSize, kChevronSize);
    icon(model_->isExpanded(row) ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), kChevronSize,
         theme.colors.onSurfaceVariant)
        .paint(&painter, chevron.toRect());
    // The width leaves one margin before the text and one between it and the chevron.
    const QRectF text(content.left() + tokens::spaceLg, content.top(),
                      chevron.left() - tokens::spaceLg - content.left() - tokens::spaceLg, content.height());
    const qint64 count = qint64(group.files.size());
    paintTwoLines(painter, theme, text, group.label, headerTitleStyle(),
                  texts.settings().downloadsCount(int(count), compactCount(texts, count)));
}

void DownloadListView::paintFile(QPainter& painter, const AppTheme& theme, const QRectF& content, int row) const
{
    const DownloadedFile& file = *model_->fileAt(row);
    const QRectF fileIcon(content.left() + tokens::spaceLg, content.center().y() - kIconSize / 2, kIconSize, kIconSize);
    icon(QStringLiteral("insert_drive_file"), kIconSize, theme.colors.primary).paint(&painter, fileIcon.toRect());

    const QRectF button = openButtonRect(row);
    // The hover is read from the live cursor position at paint time, not from stored state, so the
    // viewport has to be repainted when the pointer moves or leaves.
    const bool buttonHovered = openButtonRect(row).contains(viewport()->mapFromGlobal(QCursor::pos()));
    paintStateLayer(painter, button, button.height() / 2, theme.colors.primary, {.hovered = buttonHovered});
    const QRectF openIcon(button.center().x() - kOpenIconSize / 2, button.center().y() - kOpenIconSize / 2,
                          kOpenIconSize, kOpenIconSize);
    icon(QStringLiteral("open_in_new"), kOpenIconSize, theme.colors.primary).paint(&painter, openIcon.toRect());

    const qreal left = fileIcon.right() + tokens::spaceLg;
    // The text stops short of the open button, so a long file name is elided before it rather than
    // drawn under it.
    const QRectF text(left, content.top(), button.left() - tokens::spaceSm - left, content.height());
    paintTwoLines(painter, theme, text, file.name, textTheme().bodyLarge,
                  l10n(this).settings().downloadsSize(kilobytesText(file.size)));
}

DownloadListView::DownloadListView(DownloadListModel& model, QWidget* parent)
    : PaintedRowList(parent), model_(&model)
{
    setObjectName(QStringLiteral("downloadList"));
    // The base list and model_ have to refer to the same model, since row numbers from one are
    // used to query the other. It is held by plain pointer and must outlive the view.
    setModel(model_);
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPress);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        // The row is read before the press is cancelled, as it is needed for the request
        // afterwards.
        const int row = pressedRow();
        // Letting go after the long press opens nothing.
        cancelPress();
        requestDelete(row);
    });
}

QRect DownloadListView::openButtonRect(int row) const
{
    // Also takes the -1 that a missed indexAt gives. The empty rectangle contains no point, so
    // callers can test a position without checking the row first.
    if (row < 0 || row >= model_->rowCount() || model_->isHeader(row)) {
        return {};
    }
    const QRect content = contentRect(row);
    // QRect's right() is left + width - 1, hence the + 1. In content 400 wide starting at 0,
    // right() is 399, and 399 - 40 + 1 = 360 puts the button flush at 360 to 399 before the margin
    // is taken off. Vertically, a row 64 high at 0 has its centre at 31, and 31 - 20 + 1 = 12
    // leaves 12 above and below.
    return QRect(content.right() - int(tokens::spaceSm) - kOpenButtonSize + 1,
                 content.center().y() - kOpenButtonSize / 2 + 1, kOpenButtonSize, kOpenButtonSize);
}

void DownloadListView::activate(int row)
{
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    if (model_->isHeader(row)) {
        model_->toggle(row);
        // Folding leaves the header's row number unchanged, so the index is still right; this
        // keeps the keyboard position on the header even if it was on one of the files now hidden.
        setCurrentIndex(model_->index(row));
    } else {
        emit openRequested(model_->fileAt(row)->path);
    }
}

void DownloadListView::requestDelete(int row)
{
    // Invalid indexes arrive here as row -1 and headers have no file, so both are dropped and
    // callers can pass any row.
    if (row >= 0 && row < model_->rowCount() && !model_->isHeader(row)) {
        emit deleteRequested(model_->fileAt(row)->path);
    }
}

void DownloadListView::rowClicked(int row, QPoint at)
{
    // A click elsewhere on a file row does nothing; opening by pointer takes the button.
    if (model_->isHeader(row) || openButtonRect(row).contains(at)) {
        activate(row);
    }
}

void DownloadListView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first because pressedRow() is read right after it.
    PaintedRowList::mousePressEvent(event);
    const int row = pressedRow();
    pressedAt_ = event->position().toPoint();
    // A press on a header or on the open button never starts the timer, so holding either cannot
    // ask for a deletion.
    if (row >= 0 && !model_->isHeader(row) && !openButtonRect(row).contains(pressedAt_)) {
        longPress_.start();
    }
}

void DownloadListView::mouseMoveEvent(QMouseEvent* event)
{
    // Manhattan length adds both axes: with a drag distance of 10, moving 6 across and 5 down
    // gives 11 and ends the long press, while smaller tremors keep it running.
    if (longPress_.isActive()
        && (event->position().toPoint() - pressedAt_).manhattanLength() > QApplication::startDragDistance()) {
        longPress_.stop();
    }
    // The open button follows the pointer within its row.
    viewport()->update();
    PaintedRowList::mouseMoveEvent(event);
}

void DownloadListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before the click is handled, so a press let go early cannot still fire the timer
    // while that handling runs.
    longPress_.stop();
    PaintedRowList::mouseReleaseEvent(event);
}

void DownloadListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse request means the row under the pointer; one from the keyboard has no meaningful
    // pointer position, so it means the current row.
    if (event->reason() == QContextMenuEvent::Mouse) {
        requestDelete(indexAt(event->pos()).row());
    } else {
        requestDelete(currentIndex().row());
    }
    event->accept();
}

void DownloadListView::keyPressEvent(QKeyEvent* event)
{
    // Returns without calling the base class, so these two keys get no further handling there.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        requestDelete(currentIndex().row());
        return;
    }
    PaintedRowList::keyPressEvent(event);
}

bool DownloadListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = indexAt(help->pos()).row();
        if (openButtonRect(row).contains(help->pos())) {
            // Passing the button's rectangle makes Qt hide the tip once the pointer leaves the
            // button, even within the same row.
            QToolTip::showText(help->globalPos(), l10n(this).settings().downloadsOpenFile(), viewport(), openButtonRect(row));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::Leave) {
        // No further move event comes once the pointer is gone, so without this the open button
        // could stay drawn as hovered.
        viewport()->update();
    }
    return PaintedRowList::viewportEvent(event);
}

void DownloadListView::resizeEvent(QResizeEvent* event)
{
    PaintedRowList::resizeEvent(event);
    viewport()->update();
}

} // namespace velmora
