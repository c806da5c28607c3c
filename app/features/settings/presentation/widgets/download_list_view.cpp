#include "features/settings/presentation/widgets/download_list_view.h"

#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/settings/presentation/widgets/download_list_model.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace velmora {

namespace {

constexpr qreal kIconSize = 24;
constexpr qreal kOpenIconSize = 20;
constexpr qreal kChevronSize = 24;
constexpr qreal kHoverTint = 0.04;
constexpr qreal kButtonHoverTint = 0.10;
constexpr qreal kLineGap = 2;

TextStyle headerTitleStyle()
{
    return textTheme().titleMedium.withSize(16).withWeight(700);
}

// Paints the rows the view lays out; the view tells it where the pointer is.
class DownloadRowDelegate final : public QStyledItemDelegate {
public:
    explicit DownloadRowDelegate(DownloadListView& view) : QStyledItemDelegate(&view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const bool header = index.data(DownloadListModel::IsHeaderRole).toBool();
        return {0, header ? DownloadListView::kHeaderHeight : DownloadListView::kFileHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AppTheme& theme = appTheme(&view_);
        const int row = index.row();
        const QRectF content = view_.contentRect(row);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPoint pointer = view_.viewport()->mapFromGlobal(QCursor::pos());
        if (option.state & QStyle::State_MouseOver) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(theme.colors.onSurface, kHoverTint));
            painter->drawRoundedRect(content, tokens::radiusSmall, tokens::radiusSmall);
        }
        if (view_.downloads().isHeader(row)) {
            paintHeader(*painter, theme, content, row);
        } else {
            paintFile(*painter, theme, content, row, view_.openButtonRect(row).contains(pointer));
        }
        if (view_.showsKeyboardFocus() && view_.currentIndex().row() == row) {
            paintFocusRing(*painter, content, tokens::radiusSmall, theme.components.focusRing);
        }
        painter->restore();
    }

private:
    void paintTwoLines(QPainter& painter, const AppTheme& theme, const QRectF& box, const QString& title,
                       const TextStyle& titleStyle, const QString& subtitle) const
    {
        const QFont titleFont = titleStyle.font();
        const QFont subtitleFont = textTheme().bodySmall.font();
        const QFontMetricsF titleMetrics(titleFont);
        const QFontMetricsF subtitleMetrics(subtitleFont);
        const qreal height = titleMetrics.height() + kLineGap + subtitleMetrics.height();
        const qreal top = box.center().y() - height / 2;
        painter.setFont(titleFont);
        painter.setPen(theme.colors.onSurface);
        painter.drawText(QRectF(box.left(), top, box.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         titleMetrics.elidedText(title, Qt::ElideRight, box.width()));
        painter.setFont(subtitleFont);
        painter.setPen(theme.colors.onSurfaceVariant);
        painter.drawText(QRectF(box.left(), top + titleMetrics.height() + kLineGap, box.width(), subtitleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         subtitleMetrics.elidedText(subtitle, Qt::ElideRight, box.width()));
    }

    void paintHeader(QPainter& painter, const AppTheme& theme, const QRectF& content, int row) const
    {
        const AppLocalizations& texts = l10n(&view_);
        const DownloadGroup& group = view_.downloads().groupAt(row);
        if (row > 0) {
            painter.setPen(QPen(theme.colors.outlineVariant, 1));
            painter.drawLine(QPointF(content.left(), content.top() + 0.5), QPointF(content.right(), content.top() + 0.5));
        }
        const QRectF chevron(content.right() - tokens::spaceLg - kChevronSize, content.center().y() - kChevronSize / 2,
                             kChevronSize, kChevronSize);
        icon(view_.downloads().isExpanded(row) ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
             kChevronSize, theme.colors.onSurfaceVariant)
            .paint(&painter, chevron.toRect());
        const QRectF text(content.left() + tokens::spaceLg, content.top(),
                          chevron.left() - tokens::spaceLg - content.left() - tokens::spaceLg, content.height());
        const qint64 count = qint64(group.files.size());
        paintTwoLines(painter, theme, text, group.label, headerTitleStyle(),
                      texts.downloadsCount(int(count), compactCount(texts, count)));
    }

    void paintFile(QPainter& painter, const AppTheme& theme, const QRectF& content, int row, bool buttonHovered) const
    {
        const DownloadedFile& file = *view_.downloads().fileAt(row);
        const QRectF fileIcon(content.left() + tokens::spaceLg, content.center().y() - kIconSize / 2, kIconSize,
                              kIconSize);
        icon(QStringLiteral("insert_drive_file"), kIconSize, theme.colors.primary).paint(&painter, fileIcon.toRect());

        const QRectF button = view_.openButtonRect(row);
        if (buttonHovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(theme.colors.primary, kButtonHoverTint));
            painter.drawEllipse(button);
        }
        const QRectF openIcon(button.center().x() - kOpenIconSize / 2, button.center().y() - kOpenIconSize / 2,
                              kOpenIconSize, kOpenIconSize);
        icon(QStringLiteral("open_in_new"), kOpenIconSize, theme.colors.primary).paint(&painter, openIcon.toRect());

        const qreal left = fileIcon.right() + tokens::spaceLg;
        const QRectF text(left, content.top(), button.left() - tokens::spaceSm - left, content.height());
        paintTwoLines(painter, theme, text, file.name, textTheme().bodyLarge,
                      l10n(&view_).downloadsSize(kilobytesText(file.size)));
    }

    DownloadListView& view_;
};

} // namespace

DownloadListView::DownloadListView(DownloadListModel& model, QWidget* parent) : QListView(parent), model_(&model)
{
    setObjectName(QStringLiteral("downloadList"));
    setModel(model_);
    setItemDelegate(new DownloadRowDelegate(*this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPress);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        longPressed_ = true;
        requestDelete(pressedRow_);
    });
}

int DownloadListView::sideInset(int width)
{
    return std::max(int(tokens::spaceLg), (width - kMaxContentWidth) / 2);
}

QRect DownloadListView::contentRect(int row) const
{
    const QRect item = visualRect(model_->index(row));
    const int inset = sideInset(viewport()->width());
    return QRect(inset, item.top(), std::max(0, viewport()->width() - 2 * inset), item.height());
}

QRect DownloadListView::openButtonRect(int row) const
{
    if (row < 0 || row >= model_->rowCount() || model_->isHeader(row)) {
        return {};
    }
    const QRect content = contentRect(row);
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
        setCurrentIndex(model_->index(row));
    } else {
        emit openRequested(model_->fileAt(row)->path);
    }
}

void DownloadListView::requestDelete(int row)
{
    if (row >= 0 && row < model_->rowCount() && !model_->isHeader(row)) {
        emit deleteRequested(model_->fileAt(row)->path);
    }
}

void DownloadListView::mousePressEvent(QMouseEvent* event)
{
    const int row = indexAt(event->position().toPoint()).row();
    longPressed_ = false;
    pressedRow_ = row;
    pressedAt_ = event->position().toPoint();
    if (row >= 0) {
        setCurrentIndex(model_->index(row));
    }
    if (event->button() == Qt::LeftButton && row >= 0 && !model_->isHeader(row)
        && !openButtonRect(row).contains(pressedAt_)) {
        longPress_.start();
    }
    event->accept();
}

void DownloadListView::mouseMoveEvent(QMouseEvent* event)
{
    if (longPress_.isActive()
        && (event->position().toPoint() - pressedAt_).manhattanLength() > QApplication::startDragDistance()) {
        longPress_.stop();
    }
    viewport()->update();
    QListView::mouseMoveEvent(event);
}

void DownloadListView::mouseReleaseEvent(QMouseEvent* event)
{
    longPress_.stop();
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    const bool sameRow = row >= 0 && row == pressedRow_;
    pressedRow_ = -1;
    if (event->button() != Qt::LeftButton || longPressed_ || !sameRow) {
        event->accept();
        return;
    }
    if (model_->isHeader(row)) {
        activate(row);
    } else if (openButtonRect(row).contains(at)) {
        emit openRequested(model_->fileAt(row)->path);
    }
    event->accept();
}

void DownloadListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click is one more click, not an edit or an activation.
    mousePressEvent(event);
}

void DownloadListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        requestDelete(indexAt(event->pos()).row());
    } else {
        requestDelete(currentIndex().row());
    }
    event->accept();
}

void DownloadListView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().row();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate(row);
        return;
    case Qt::Key_Space:
        if (row >= 0 && model_->isHeader(row)) {
            activate(row);
        }
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        requestDelete(row);
        return;
    default:
        QListView::keyPressEvent(event);
        viewport()->update();
    }
}

bool DownloadListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = indexAt(help->pos()).row();
        if (openButtonRect(row).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), l10n(this).downloadsOpenFile(), viewport(), openButtonRect(row));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::Leave) {
        viewport()->update();
    }
    return QListView::viewportEvent(event);
}

void DownloadListView::focusInEvent(QFocusEvent* event)
{
    if (!currentIndex().isValid() && model_->rowCount() > 0) {
        setCurrentIndex(model_->index(0));
    }
    QListView::focusInEvent(event);
}

void DownloadListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    viewport()->update();
}

} // namespace velmora
